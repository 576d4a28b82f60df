/*
 * Turns a ribbon label command into a report plug-in call: the scope becomes a WHERE condition,
 * the kind picks the report library, and the copies become "ALL" or "ONE".
 */
#include "LabelPrinting.h"

#include "DataGrid.h"
#include "GridFilters.h"
#include "MainWindowHost.h"
#include "PluginLaunch.h"

namespace cave::shell {

LabelPrinting::LabelPrinting(MainWindowHost& window, GridFilters& filters) : m_window(window), m_filters(filters)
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
        where = m_filters.SelectionWhere(false);
        break;
    // The whole cellar sends an empty condition to the report.
    case Scope::WholeCellar:
        break;
    }
    const QString library =
        kind == Kind::NeckTags ? QStringLiteral("rep_necktags.dll") : QStringLiteral("rep_labels.dll");
    plugin::OpenReportDll(library, where, QString(),
                          copies == Copies::All ? QStringLiteral("ALL") : QStringLiteral("ONE"));
}

} // namespace cave::shell
