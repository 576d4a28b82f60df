/*
 * Builds the cellar plan's options dialog on top of the report dialog: a bold title, an optional
 * printer picture, a list of places read through the report's data module, a choice of position
 * order and two option checks. The place list is filled from the Emplacement table with every
 * place ticked. placeCondition, positionOrder and hideEmptyWines read the widgets back once the
 * dialog is done. acceptOptions keeps the dialog open while no place is ticked, so placeCondition
 * is never empty after an accepted dialog.
 */
#include "CellarMapOptions.h"

#include "DM_Report.h"
#include "LangMessageBox.h"
#include "OptionControls.h"
#include "ReportParams.h"
#include "SqlLiteral.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cave::reports {

CellarMapOptions::CellarMapOptions(TDM_Report& dm, QWidget* parent) : TF_Choix_Rapport(parent)
{
    const QString title = GetLangText(QStringLiteral("FormTitle"), QStringLiteral("ReportOptions"));
    setWindowTitle(title);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("LabelTitle"));
    QFont font = heading->font();
    font.setBold(true);
    // The title is drawn bold at 1.3 times the dialog's font size.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    body()->addWidget(heading);
    // The printer picture is optional, and the dialog is built without it when the file is
    // missing.
    const QString picture = reportParams().AppPath + QStringLiteral("Images/printersetup1.jpg");
    if (QFileInfo::exists(picture)) {
        auto* image = new QLabel(this);
        image->setPixmap(QPixmap(picture));
        body()->addWidget(image);
    }
    body()->addWidget(new QLabel(GetLangText(QStringLiteral("SelectPlace")), this));
    m_places = new QListWidget(this);
    m_places->setObjectName(QStringLiteral("DBG_Emplacement"));
    // The list follows emp_idx order. Each item shows EMP_NOM, keeps EMP_IDX under Qt::UserRole
    // for placeCondition, and starts ticked.
    dm.loadQuery(QStringLiteral("Emplacement"), QStringLiteral("SELECT * FROM emplacement ORDER BY emp_idx"));
    auto& places = dm.table(QStringLiteral("Emplacement"));
    for (int row = 0; row < places.recordCount(); ++row) {
        auto* item = new QListWidgetItem(places.rowValue(row, places.fieldIndex(QStringLiteral("EMP_NOM"))).toString(),
                                         m_places);
        item->setData(Qt::UserRole, places.rowValue(row, places.fieldIndex(QStringLiteral("EMP_IDX"))));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    body()->addWidget(m_places);
    auto* sort = new QGroupBox(GetLangText(QStringLiteral("SortBy")), this);
    sort->setObjectName(QStringLiteral("RG_Tri"));
    auto* sortLayout = new QVBoxLayout(sort);
    m_xFirst = new QRadioButton(QStringLiteral("X, Y"), sort);
    m_xFirst->setObjectName(QStringLiteral("XY"));
    auto* yFirst = new QRadioButton(QStringLiteral("Y, X"), sort);
    yFirst->setObjectName(QStringLiteral("YX"));
    // X then Y is the default position order.
    m_xFirst->setChecked(true);
    sortLayout->addWidget(m_xFirst);
    sortLayout->addWidget(yFirst);
    body()->addWidget(sort);
    m_hideEmpty =
        addOptionCheck(*this, QStringLiteral("CB_HideWineStockNull"), QStringLiteral("CB_HideWineStockNull"), true);
    addOptionCheck(*this, QStringLiteral("CB_VoirEmplacementsVides"), QStringLiteral("ShowEmptyPlace"), false);
}

// With places 3 and 5 ticked this gives "COL_CODE_EMPLACEMENT = 3 OR COL_CODE_EMPLACEMENT = 5".
// With none ticked it gives an empty string. Callers must bracket the result before combining it
// with AND.
QString CellarMapOptions::placeCondition() const
{
    QStringList parts;
    for (int i = 0; i < m_places->count(); ++i) {
        const QListWidgetItem* item = m_places->item(i);
        if (item->checkState() == Qt::Checked)
            parts << QStringLiteral("COL_CODE_EMPLACEMENT = ") +
                         sql::literal(item->data(Qt::UserRole), sql::ValueKind::Integer);
    }
    return parts.join(QStringLiteral(" OR "));
}

QString CellarMapOptions::positionOrder() const
{
    return m_xFirst->isChecked() ? QStringLiteral("sv_repaire_x, sv_repaire_y")
                                 : QStringLiteral("sv_repaire_y, sv_repaire_x");
}

bool CellarMapOptions::hideEmptyWines() const
{
    return m_hideEmpty->isChecked();
}

bool CellarMapOptions::acceptOptions()
{
    // Refuses the dialog while no place is ticked and shows the SelectStock message instead.
    if (!placeCondition().isEmpty())
        return true;
    ShowLangMessage(48, QStringLiteral("SelectStock"));
    return false;
}

} // namespace cave::reports
