/*
 * Builds the wine grid's definition from small column factories. Each helper takes a GridColumn by
 * value, changes a few fields and returns it, so calls nest, as in withFormat(column(...)).
 * columns() lists bound data columns, unbound display columns, hidden code columns and extra
 * fields. detailLevels() defines three child grids, each joined from VIN_IDX to its own
 * foreign-key field. footerSummaries() and groupSummaries() define the aggregates for the grid
 * footer and for groups.
 */
#include "WineGridColumns.h"

#include "ValueFormat.h"

namespace cave::shell::wine {

namespace {

using ui::ColumnKind;
using ui::GridColumn;

// The field name goes through QLatin1String. Width defaults to 80 and the kind defaults to Text.
GridColumn column(const char* field, const QString& caption, int width = 80, ColumnKind kind = ColumnKind::Text)
{
    return ui::makeColumn(QLatin1String(field), caption, width, kind);
}

// A hidden column is still offered to the user unless offered is false. codeColumns() passes
// false, so its raw code columns get customizable = false.
GridColumn hidden(GridColumn c, bool offered = true)
{
    c.visible = false;
    c.customizable = offered;
    return c;
}

GridColumn withFormat(GridColumn c, const char* format)
{
    c.format = QLatin1String(format);
    return c;
}

// Bound to VIN_CODE_TYPE_ALCOOL but given the id kBottleColumn. This keeps it distinct from the
// hidden VIN_CODE_TYPE_ALCOOL column that codeColumns() adds later.
GridColumn bottleColumn()
{
    GridColumn c = column("VIN_CODE_TYPE_ALCOOL", QStringLiteral("Coul."), 40, ColumnKind::ImageCombo);
    c.name = kBottleColumn;
    c.visible = false;
    return c;
}

// Unbound columns have an empty field, so the id set in name is their only handle. They start
// hidden and read-only.
GridColumn unbound(const QString& id, const QString& caption, int width, ColumnKind kind)
{
    GridColumn c = ui::makeColumn(QString(), caption, width, kind);
    c.name = id;
    c.visible = false;
    c.readOnly = true;
    return c;
}

// Width and minWidth are both kScoreMinWidth (110), so the score column never gets narrower than
// it starts. It is left-aligned although its kind is Number.
GridColumn scoreColumn()
{
    GridColumn c = column("VIN_NOTE_ETOILES", QStringLiteral("Note"), kScoreMinWidth, ColumnKind::Number);
    c.minWidth = kScoreMinWidth;
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return c;
}

// A checkbox column that stores "1" when checked and "0" when not.
GridColumn alertColumn()
{
    GridColumn c = column("VIN_ALERTER_SEUIL", QStringLiteral("Alerte Seuil"), 60, ColumnKind::CheckBox);
    c.checkedValue = QStringLiteral("1");
    c.uncheckedValue = QStringLiteral("0");
    return c;
}

// A year of the drinking or peak period: 0 is a wine without dates and shows empty.
GridColumn yearColumn(const char* field, const QString& caption, int width)
{
    return withFormat(column(field, caption, width, ColumnKind::Number), "#");
}

// Temperatures are typed as text ("16 °C", "12-14 °C"); one that holds a
// single number is a number, in exports too. Left-aligned like a text.
GridColumn temperatureColumn(const char* field, const QString& caption)
{
    GridColumn c = column(field, caption, 90, ColumnKind::Number);
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return c;
}

QList<GridColumn> codeColumns()
{
    QList<GridColumn> out;
    // Eight code fields are added with empty captions, hidden and not offered for customization.
    for (const char* field :
         {"VIN_CODE_PAYS", "VIN_CODE_REGION", "VIN_CODE_APPELLATION", "VIN_CODE_PRODUCTEUR",
          "VIN_CODE_FORMAT_BOUTEILLE", "VIN_CODE_CLASSEMENT", "VIN_CODE_TYPE_ALCOOL", "TAL_COULEUR"})
        out << hidden(column(field, QString(), 60, ColumnKind::Number), false);
    return out;
}

} // namespace

QList<GridColumn> columns()
{
    // The first block runs from the key and pictures through the main wine fields, ending at
    // PAY_NOM.
    QList<GridColumn> c{
        column("VIN_IDX", QStringLiteral("N°"), 50, ColumnKind::Number),
        bottleColumn(),
        unbound(kColourColumn, QStringLiteral("IC"), 24, ColumnKind::Text),
        column("VIN_ETIQUETTE", QStringLiteral("Etiquette"), 120),
        unbound(kThumbnailColumn, QStringLiteral("Image"), 43, ColumnKind::Picture),
        column("VIN_DOMAINE_CHATEAU", QStringLiteral("Domaine / Chateau"), 200),
        column("VIN_MILLESIME", QStringLiteral("Millésime"), 65, ColumnKind::Number),
        scoreColumn(),
        column("VIN_QTE", QStringLiteral("Qté"), 45, ColumnKind::Number),
        column("INDIC_BOIRE", QStringLiteral("I"), 28, ColumnKind::ImageCombo),
        yearColumn("VIN_BOIRE_DEBUT", QStringLiteral("Boire de"), 65),
        yearColumn("VIN_BOIRE_FIN", QStringLiteral("à"), 65),
        column("APP_NOM_APPELLATION", QStringLiteral("Appellation"), 150),
        column("REG_NOM", QStringLiteral("Région"), 110),
        column("PAY_NOM", QStringLiteral("Pays"), 90),
    };
    // The code columns sit between PAY_NOM and VIN_CUVEE in the returned list.
    c << codeColumns();
    c << column("VIN_CUVEE", QStringLiteral("Cuvée"), 120)
      << hidden(column("VIN_REMARQUE", QStringLiteral("Commentaire"), 200, ColumnKind::Memo))
      << column("VIN_VALEUR_MOYENNE", QStringLiteral("Prix Moyen"), 80, ColumnKind::Currency)
      << column("VIN_VALEUR_MOYENNE_TOTALE", QStringLiteral("Valeur moyenne totale"), 100, ColumnKind::Currency)
      << column("VIN_VALEUR_ACTUELLE", QStringLiteral("Prix actuel"), 80, ColumnKind::Currency)
      << column("VIN_VALEUR_TOTALE", QStringLiteral("Valeur actuelle totale "), 100, ColumnKind::Currency)
      << column("CLA_NOM", QStringLiteral("Classement"), 110) << column("TAL_TYPE", QStringLiteral("Type"), 90)
      << column("FOR_NOM", QStringLiteral("Format"), 90) << hidden(column("PRO_NOM", QStringLiteral("Producteur"), 150))
      << alertColumn()
      << withFormat(column("VIN_SEUIL_ALERTE", QStringLiteral("Seuil d'alerte"), 70, ColumnKind::Number), "# ###")
      << column("VIN_NOTE_ENTIER", QStringLiteral("Note 1"), 55, ColumnKind::Number)
      << column("VIN_NOTE_CHAINE", QStringLiteral("Note 2"), 70);
    // The four VIN_PERSO fields have empty captions and are hidden. They are still offered, since
    // hidden() defaults offered to true.
    for (const char* field : {"VIN_PERSO1", "VIN_PERSO2", "VIN_PERSO3", "VIN_PERSO4"})
        c << hidden(column(field, QString(), 100));
    // "0.0" shows the alcohol rate with one decimal. "0" shows the entry and exit quantities as
    // whole numbers.
    c << withFormat(column("VIN_TAUX_ALCOOL", QStringLiteral("Taux d'alcool"), 70, ColumnKind::Number), "0.0")
      << withFormat(column("VIN_ENTREES", QStringLiteral("Qté entrée"), 65, ColumnKind::Number), "0")
      << withFormat(column("VIN_SORTIES", QStringLiteral("Qté sortie"), 65, ColumnKind::Number), "0")
      << yearColumn("VIN_APOGEE_DEBUT", QStringLiteral("Début d'apogée"), 75)
      << yearColumn("VIN_APOGEE_FIN", QStringLiteral("Fin d'apogée"), 75)
      << temperatureColumn("VIN_TEMP_CONSERVATION", QStringLiteral("Temp. Conservation"))
      << temperatureColumn("VIN_TEMP_CONSOMMATION", QStringLiteral("Temp. Conso."));
    return c;
}

QList<ui::DetailLevel> detailLevels()
{
    // Entries join VIN_IDX to ENT_CODE_VIN. The supplier code is hidden and not offered, while the
    // supplier's name is shown through ADR_NOM_COMPLET.
    ui::DetailLevel entries;
    entries.name = kEntriesLevel;
    entries.caption = QStringLiteral("Entrées");
    entries.masterKeyField = kKeyField;
    entries.detailKeyField = QStringLiteral("ENT_CODE_VIN");
    entries.columns = {column("ENT_DATE", QStringLiteral("Date"), 80, ColumnKind::Date),
                       column("ENT_QTE", QStringLiteral("Qté"), 50, ColumnKind::Number),
                       column("ENT_PRIX_ACHAT", QStringLiteral("Prix"), 70, ColumnKind::Currency),
                       hidden(column("ENT_CODE_FOURNISSEUR", QString(), 50, ColumnKind::Number), false),
                       column("ADR_NOM_COMPLET", QStringLiteral("Fournisseur"), 160),
                       column("ENT_COMMENTAIRE", QStringLiteral("Commentaire"), 250)};

    ui::DetailLevel exits;
    exits.name = kExitsLevel;
    exits.caption = QStringLiteral("Sorties");
    exits.masterKeyField = kKeyField;
    exits.detailKeyField = QStringLiteral("SOR_CODE_VIN");
    exits.columns = {column("SOR_DATE", QStringLiteral("Date"), 80, ColumnKind::Date),
                     column("SOR_QTE", QStringLiteral("Qté"), 50, ColumnKind::Number),
                     column("SOR_COMMENTAIRE", QStringLiteral("Commentaire"), 250)};

    // The tasting-comment level has a single column and is the only level marked not visible.
    ui::DetailLevel tasting;
    tasting.name = kTastingLevel;
    tasting.caption = QStringLiteral("Commentaire de dégustation");
    tasting.masterKeyField = kKeyField;
    tasting.detailKeyField = QStringLiteral("VAM_CODE_VIN");
    tasting.columns = {column("VAM_COMMENTAIRE", QStringLiteral("Commentaire"), 300)};
    tasting.visible = false;
    // Levels are returned in the order entries, exits, tasting.
    return {entries, exits, tasting};
}

QList<ui::SummaryItem> footerSummaries()
{
    using ui::SummaryKind;
    // The footer averages the unit prices, sums the total values and counts rows on the winery
    // column with the picture "#". Every footer item leaves its fourth member empty.
    return {{QStringLiteral("VIN_VALEUR_ACTUELLE"), SummaryKind::Average, QString(), QString()},
            {QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Sum, QString(), QString()},
            {kWineryColumn, SummaryKind::Count, QStringLiteral("#"), QString()},
            {QStringLiteral("VIN_VALEUR_MOYENNE"), SummaryKind::Average, QString(), QString()},
            {QStringLiteral("VIN_VALEUR_MOYENNE_TOTALE"), SummaryKind::Sum, QString(), QString()}};
}

QList<ui::SummaryItem> groupSummaries()
{
    using ui::SummaryKind;
    // Group values use the shared money picture and the count uses "0". Only the count names
    // APP_NOM_APPELLATION as its fourth member.
    const QString& money = ui::kMoneyPicture;
    return {{QStringLiteral("VIN_VALEUR_ACTUELLE"), SummaryKind::Average, money, QString()},
            {QStringLiteral("VIN_VALEUR_TOTALE"), SummaryKind::Sum, money, QString()},
            {kWineryColumn, SummaryKind::Count, QStringLiteral("0"), QStringLiteral("APP_NOM_APPELLATION")}};
}

} // namespace cave::shell::wine
