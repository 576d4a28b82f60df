/*
 * Lists a report call for each layout the libraries ship and picks a choice inside an options
 * dialog. shippedLayouts sets the _WHERE, _LIBRE and choice of each library and adds one
 * rep_labels entry per label sheet passed in, which labelSheetFiles can supply from a reports
 * folder. pickChoice ticks buttons and list rows by name or file and always returns true, so as a
 * ReportCall dialog callback it presses OK.
 */
#include "ShippedLayouts.h"

#include <QAbstractButton>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QListWidget>

namespace cave::reports {

QList<LayoutSample> shippedLayouts(const QStringList& labelSheets)
{
    // The current year makes rep_drinknow pick wines whose drinking period has already begun.
    const QString year = QString::number(QDate::currentDate().year());
    QList<LayoutSample> out = {
        {QStringLiteral("rep_winesheet"), QStringLiteral("VIN_IDX = 1"), {}, {}},
        {QStringLiteral("rep_winesheet2"), QStringLiteral("VIN_IDX = 2"), {}, {}},
        {QStringLiteral("rep_tasting"), {}, {}, {}},
        {QStringLiteral("rep_exitsheet"), {}, {}, {}},
        {QStringLiteral("rep_cellarlog"), {}, {}, {}},
        {QStringLiteral("rep_entries"), {}, {}, {}},
        {QStringLiteral("rep_futures"), {}, {}, {}},
        {QStringLiteral("rep_exits"), {}, {}, {}},
        {QStringLiteral("rep_cellarmap"), {}, {}, {}},
    };
    // The catalogue runs once per arrangement, and each arrangement's name is the dialog button to
    // pick.
    for (const char* arrangement : {"RG_SimpleList", "RG_GroupByCountryRegion", "RG_GroupByCountryRegionAppellation",
                                    "RG_GroupByCountryWineType", "RG_GroupByWineTypeCountryRegion"})
        out.append({QStringLiteral("rep_catalogue"), {}, {}, QLatin1String(arrangement)});
    out.append({QStringLiteral("rep_inventory"), {}, {}, {}});
    out.append({QStringLiteral("rep_drinknow"),
                QStringLiteral("WHERE ") + year + QStringLiteral(" >= VIN_BOIRE_DEBUT"),
                {},
                {}});
    const QString someWines = QStringLiteral("VIN_IDX IN (1, 2, 3, 4)");
    // With no sheet files, labels still print once, with an empty choice.
    if (labelSheets.isEmpty())
        out.append({QStringLiteral("rep_labels"), someWines, QStringLiteral("ALL"), {}});
    for (const QString& sheet : labelSheets)
        out.append({QStringLiteral("rep_labels"), someWines, QStringLiteral("ALL"), sheet});
    out.append({QStringLiteral("rep_necktags"), someWines, QStringLiteral("ALL"), {}});
    out.append({QStringLiteral("rep_contacts"), {}, {}, {}});
    return out;
}

QStringList labelSheetFiles(const QString& reportsFolder)
{
    return QDir(reportsFolder).entryList({QStringLiteral("etiq_*.rtm")}, QDir::Files, QDir::Name);
}

bool pickChoice(QDialog& dialog, const QString& choice)
{
    const bool sheet = choice.startsWith(QLatin1String("etiq_"));
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        // For a sheet file, a button is also ticked when its name sits between underscores in the
        // file name: "etiq_A4_x.rtm" ticks the button named A4.
        const bool paperOfSheet =
            sheet && !name.isEmpty() && choice.contains(QLatin1Char('_') + name + QLatin1Char('_'));
        // An empty choice ticks nothing.
        if (!choice.isEmpty() && (name == choice || paperOfSheet))
            button->setChecked(true);
    }
    for (auto* list : dialog.findChildren<QListWidget*>()) {
        // Rows are matched on their UserRole data, and only for sheet choices.
        for (int row = 0; sheet && row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toString() == choice)
                list->setCurrentRow(row);
        }
        // A list left with no current row gets its first row, so the dialog never has an empty
        // selection.
        if (list->count() > 0 && list->currentRow() < 0)
            list->setCurrentRow(0);
    }
    return true;
}

} // namespace cave::reports
