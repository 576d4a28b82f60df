// Every caption and hint of the main window, from the language file.
#include "F_Main.h"

#include "DataGrid.h"
#include "DisplayModes.h"
#include "Globals.h"
#include "GridTexts.h"
#include "Language.h"
#include "MainRibbon.h"
#include "Ribbon.h"
#include "WineGridColumns.h"

#include <QFontMetrics>

namespace cave::shell {

void TF_Main::LocaliseCaptions()
{
    // The begin/end pair wraps the title, the action texts, the ribbon parts and the grid
    // captions, so the ribbon repaints once with all of them changed.
    m_ribbon->beginUpdate();
    setWindowTitle(globals().applicationTitle);
    m_actions.localise();
    m_ribbonParts->localise();
    localiseGridCaptions();
    m_ribbon->endUpdate();
}

void TF_Main::localiseGridCaptions()
{
    // This takes a grid column id and the caption to show for it.
    const auto col = [this](const QString& id, const QString& text) { DBGrid->setColumnCaption(id, text); };
    col(QStringLiteral("VIN_IDX"), GetLangText(QStringLiteral("Number")));
    // The bottle column and the colour column share the ColorPict caption. The label column and
    // the thumbnail column both take WineLabel.
    col(wine::kBottleColumn, GetLangText(QStringLiteral("ColorPict")));
    col(wine::kColourColumn, GetLangText(QStringLiteral("ColorPict")));
    col(wine::kLabelColumn, GetLangText(QStringLiteral("WineLabel")));
    col(wine::kThumbnailColumn, GetLangText(QStringLiteral("WineLabel")));
    col(wine::kWineryColumn, GetLangText(QStringLiteral("WineryName")));
    col(QStringLiteral("VIN_MILLESIME"), GetLangText(QStringLiteral("WineYear")));
    col(wine::kScoreColumn, GetLangText(QStringLiteral("Notation")));
    col(QStringLiteral("VIN_QTE"), GetLangText(QStringLiteral("Stock")));
    col(wine::kIndicatorColumn, GetLangText(QStringLiteral("StateToDrink")));
    col(QStringLiteral("VIN_BOIRE_DEBUT"), GetLangText(QStringLiteral("YearDrinkStart")));
    col(QStringLiteral("VIN_BOIRE_FIN"), GetLangText(QStringLiteral("YearDrinkEnd")));
    col(QStringLiteral("APP_NOM_APPELLATION"), GetLangText(QStringLiteral("Appellation")));
    col(QStringLiteral("REG_NOM"), GetLangText(QStringLiteral("Region")));
    col(QStringLiteral("PAY_NOM"), GetLangText(QStringLiteral("Country")));
    col(QStringLiteral("VIN_CUVEE"), GetLangText(QStringLiteral("Vintage")));
    col(QStringLiteral("VIN_REMARQUE"), GetLangText(QStringLiteral("Comment")));
    col(QStringLiteral("VIN_VALEUR_MOYENNE"), GetLangText(QStringLiteral("AverageValue")));
    col(QStringLiteral("VIN_VALEUR_MOYENNE_TOTALE"), GetLangText(QStringLiteral("TotalAverageValue")));
    col(QStringLiteral("VIN_VALEUR_ACTUELLE"), GetLangText(QStringLiteral("CurrentValue")));
    col(QStringLiteral("VIN_VALEUR_TOTALE"), GetLangText(QStringLiteral("TotalValue")));
    col(QStringLiteral("CLA_NOM"), GetLangText(QStringLiteral("Classification")));
    col(wine::kTypeColumn, GetLangText(QStringLiteral("AlcoholType")));
    col(QStringLiteral("FOR_NOM"), GetLangText(QStringLiteral("BottleSize")));
    col(QStringLiteral("PRO_NOM"), GetLangText(QStringLiteral("WineProducer")));
    col(QStringLiteral("VIN_ALERTER_SEUIL"), GetLangText(QStringLiteral("MinimumAlarm")));
    col(QStringLiteral("VIN_SEUIL_ALERTE"), GetLangText(QStringLiteral("MinimumAlarmValue")));
    col(QStringLiteral("VIN_NOTE_ENTIER"), GetLangText(QStringLiteral("NotationInteger")));
    col(QStringLiteral("VIN_NOTE_CHAINE"), GetLangText(QStringLiteral("NotationString")));
    col(QStringLiteral("VIN_TAUX_ALCOOL"), GetLangText(QStringLiteral("AlcoholPercent")));
    col(QStringLiteral("VIN_ENTREES"), GetLangText(QStringLiteral("QtyStockIn")));
    col(QStringLiteral("VIN_SORTIES"), GetLangText(QStringLiteral("QtyStockOut")));
    col(QStringLiteral("VIN_APOGEE_DEBUT"), GetLangText(QStringLiteral("YearApogeeStart")));
    col(QStringLiteral("VIN_APOGEE_FIN"), GetLangText(QStringLiteral("YearApogeeEnd")));
    col(QStringLiteral("VIN_TEMP_CONSERVATION"), GetLangText(QStringLiteral("ConservationTemperature")));
    col(QStringLiteral("VIN_TEMP_CONSOMMATION"), GetLangText(QStringLiteral("DrinkTemperature")));

    // level captions a whole detail level (entries, exits, tasting). detail captions one column
    // inside a level, such as ENT_DATE under the entries level.
    const auto level = [this](const QString& name, const QString& text) { DBGrid->setDetailLevelCaption(name, text); };
    const auto detail = [this](const QString& name, const char* column, const QString& text) {
        // Detail column names are given as Latin-1 literals and wrapped here, so they must stay
        // plain ASCII.
        DBGrid->setDetailColumnCaption(name, QLatin1String(column), text);
    };
    level(wine::kEntriesLevel, GetLangText(QStringLiteral("StockIn")));
    detail(wine::kEntriesLevel, "ENT_DATE", GetLangText(QStringLiteral("OrderDate")));
    detail(wine::kEntriesLevel, "ENT_QTE", GetLangText(QStringLiteral("OrderQty")));
    detail(wine::kEntriesLevel, "ENT_PRIX_ACHAT", GetLangText(QStringLiteral("OrderPrice")));
    detail(wine::kEntriesLevel, "ADR_NOM_COMPLET", GetLangText(QStringLiteral("Supplier")));
    detail(wine::kEntriesLevel, "ENT_COMMENTAIRE", GetLangText(QStringLiteral("Comment")));
    level(wine::kExitsLevel, GetLangText(QStringLiteral("StockOut")));
    detail(wine::kExitsLevel, "SOR_DATE", GetLangText(QStringLiteral("DrinkDate")));
    detail(wine::kExitsLevel, "SOR_QTE", GetLangText(QStringLiteral("DrinkQty")));
    detail(wine::kExitsLevel, "SOR_COMMENTAIRE", GetLangText(QStringLiteral("DrinkComment")));
    level(wine::kTastingLevel, GetLangText(QStringLiteral("Appreciation")));
    // The DrinkComment key serves both the exit comment and the tasting comment.
    detail(wine::kTastingLevel, "VAM_COMMENTAIRE", GetLangText(QStringLiteral("DrinkComment")));
    // The drink indicator's item texts come from the language file too, so they are rebuilt with
    // the captions.
    m_display->applyDrinkIndicatorItems();
    // Widths are fitted last, because they are measured from the captions just set.
    fitColumnsToCaptions();
}

// A column at least as wide as its caption, so that every language reads whole.
void TF_Main::fitColumnsToCaptions()
{
    const QFontMetrics metrics(DBGrid->font());
    for (const ui::GridColumn& column : DBGrid->columns()) {
        // The width is the caption's advance in the grid font plus a 14 px margin. A caption 86 px
        // wide asks for 100. Columns only widen and are never narrowed.
        const int wanted = metrics.horizontalAdvance(column.caption) + 14;
        if (column.width < wanted)
            DBGrid->setColumnWidth(column.id(), wanted);
    }
}

// The grid's own texts (menus, filter row), translated with the window.
void TF_Main::applyGridTexts()
{
    ui::GridTexts t;
    // Every grid text except numberTwoReadings is looked up with the F_Main argument.
    // numberTwoReadings uses the default lookup and is trimmed.
    t.filterRowHint = GetLangText(QStringLiteral("GridFilterRowHint"), QStringLiteral("F_Main"));
    t.groupPanelHint = GetLangText(QStringLiteral("GridGroupPanelHint"), QStringLiteral("F_Main"));
    t.sortAscending = GetLangText(QStringLiteral("GridSortAscending"), QStringLiteral("F_Main"));
    t.sortDescending = GetLangText(QStringLiteral("GridSortDescending"), QStringLiteral("F_Main"));
    t.clearSorting = GetLangText(QStringLiteral("GridClearSorting"), QStringLiteral("F_Main"));
    t.groupByColumn = GetLangText(QStringLiteral("GridGroupByColumn"), QStringLiteral("F_Main"));
    t.removeGrouping = GetLangText(QStringLiteral("GridRemoveGrouping"), QStringLiteral("F_Main"));
    t.hideColumn = GetLangText(QStringLiteral("GridHideColumn"), QStringLiteral("F_Main"));
    t.columns = GetLangText(QStringLiteral("GridColumns"), QStringLiteral("F_Main"));
    t.clearFilter = GetLangText(QStringLiteral("GridClearFilter"), QStringLiteral("F_Main"));
    t.expandAll = GetLangText(QStringLiteral("GridExpandAll"), QStringLiteral("F_Main"));
    t.collapseAll = GetLangText(QStringLiteral("GridCollapseAll"), QStringLiteral("F_Main"));
    t.emptyValue = GetLangText(QStringLiteral("GridEmptyValue"), QStringLiteral("F_Main"));
    t.numberTwoReadings = GetLangText(QStringLiteral("NumberTwoReadings")).trimmed();
    // Without a language file the grid keeps its own texts.
    if (t.filterRowHint.isEmpty())
        return;
    DBGrid->setTexts(t);
}

} // namespace cave::shell
