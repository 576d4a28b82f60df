#include "LabelPrinting.h"

#include "DataGrid.h"
#include "F_Main.h"
#include "GridFilters.h"
#include "PluginLaunch.h"

namespace cave::shell {

LabelPrinting::LabelPrinting(TF_Main& window) : m_window(window)
{
}

void LabelPrinting::print(Kind kind, Scope scope, Copies copies)
{
    if (m_window.grid()->recordCount() < 1)
        return;
    QString where;
    switch (scope) {
    case Scope::FocusedWine: {
        const QVariant key = m_window.focusedWineKey();
        if (key.isNull())
            return;
        where = QStringLiteral("VIN_IDX =") + key.toString();
        break;
    }
    case Scope::Selection:
        where = m_window.filters().SelectionWhere(false);
        break;
    case Scope::WholeCellar:
        break;
    }
    const QString library =
        kind == Kind::NeckTags ? QStringLiteral("rep_necktags.dll") : QStringLiteral("rep_labels.dll");
    plugin::OpenReportDll(library, where, QString(),
                          copies == Copies::All ? QStringLiteral("ALL") : QStringLiteral("ONE"));
}

} // namespace cave::shell
