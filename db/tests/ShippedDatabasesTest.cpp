// The built model database and starter cellar: references that lead
// somewhere, counters ahead of every key, the sample marked as such, and
// the rows that the program's own rules would otherwise remove.
#include "DbTestKit.h"

#include <gtest/gtest.h>

namespace cave::dbtest {
namespace {

// Each entry says that a value of table.column is a key of target.key.
struct Reference {
    const char* table;
    const char* column;
    const char* target;
    const char* key;
};

// Every reference column of the schema and the key it holds.
const Reference kReferences[] = {
    {"VINS", "VIN_CODE_PAYS", "L_PAYS", "PAY_IDX"},
    {"VINS", "VIN_CODE_REGION", "L_REGIONS", "REG_IDX"},
    {"VINS", "VIN_CODE_APPELLATION", "L_APPELLATIONS", "APP_IDX"},
    {"VINS", "VIN_CODE_TYPE_ALCOOL", "L_TYPES_ALCOOLS", "TAL_IDX"},
    {"VINS", "VIN_CODE_FORMAT_BOUTEILLE", "L_FORMATS", "FOR_IDX"},
    {"VINS", "VIN_CODE_CLASSEMENT", "L_CLASSEMENTS", "CLA_IDX"},
    {"VINS", "VIN_CODE_PRODUCTEUR", "PRODUCTEURS", "PRO_IDX"},
    {"VINS", "VIN_CODE_MEDAILLE", "L_MEDAILLES", "LME_IDX"},
    {"ENTREES", "ENT_CODE_VIN", "VINS", "VIN_IDX"},
    {"ENTREES", "ENT_CODE_FOURNISSEUR", "ADRESSES", "ADR_IDX"},
    {"SORTIES", "SOR_CODE_VIN", "VINS", "VIN_IDX"},
    {"VINS_AMIS", "VAM_CODE_VIN", "VINS", "VIN_IDX"},
    {"VINS_AMIS", "VAM_SORTIE_IDX", "SORTIES", "SOR_IDX"},
    {"VINS_AMIS", "VAM_CODE_AMI", "AMIS", "AMIS_IDX"},
    {"VINS_CEPAGES", "VCE_CODE_VIN", "VINS", "VIN_IDX"},
    {"VINS_CEPAGES", "VCE_CODE_CEPAGE", "L_CEPAGES", "CEP_IDX"},
    {"VINS_MEDAILLES", "VME_CODE_VIN", "VINS", "VIN_IDX"},
    {"VINS_MEDAILLES", "VME_CODE_MEDAILLE", "L_MEDAILLES", "LME_IDX"},
    {"VINS_MEDAILLES", "VME_CODE_LIEU_MEDAILLE", "L_CONCOURS", "CON_IDX"},
    {"VINS_NOTES", "VNOT_CODE_VIN", "VINS", "VIN_IDX"},
    {"VINS_NOTES", "VNOT_CODE_NOTE", "L_NOTES", "NOT_IDX"},
    {"PRODUCTEURS", "PRO_CODE_PAYS", "L_PAYS", "PAY_IDX"},
    {"PRODUCTEURS", "PRO_CODE_REGION", "L_REGIONS", "REG_IDX"},
    {"PRODUCTEURS", "PRO_CODE_SOUS_REGION", "L_SOUS_REGIONS", "SRE_IDX"},
    {"ADRESSES", "ADR_CODE_PAYS", "L_PAYS", "PAY_IDX"},
    {"COLONNES", "COL_CODE_EMPLACEMENT", "EMPLACEMENT", "EMP_IDX"},
    {"STOCK", "STOCK_COLONNE", "COLONNES", "COL_NUM"},
    {"STOCK_VIN", "SV_COLONNE", "COLONNES", "COL_NUM"},
    {"STOCK_VIN", "SV_CODE_VIN", "VINS", "VIN_IDX"},
    {"L_REGIONS", "REG_CODE_PAYS", "L_PAYS", "PAY_IDX"},
    {"L_SOUS_REGIONS", "SRE_CODE_REGION", "L_REGIONS", "REG_IDX"},
    {"L_APPELLATIONS", "APP_CODE_REGION", "L_REGIONS", "REG_IDX"},
    {"L_CONCOURS", "CON_CODE_PAYS", "L_PAYS", "PAY_IDX"},
    {"L_NOTES", "NOT_TYPE_NOTE", "L_TYPE_NOTE", "TNO_IDX"},
    {"L_CATEGORIES_PLATS", "CAP_CODE_CATEGORIE", "L_PLATS_CATEGORIES", "PLC_IDX"},
    {"L_CATEGORIES_PLATS", "CAP_CODE_PLAT", "L_PLATS", "PLAT_IDX"},
    {"L_ACCORDS", "ACC_CODE_APP", "L_APPELLATIONS", "APP_IDX"},
    {"L_ACCORDS", "ACC_CODE_PLAT", "L_PLATS", "PLAT_IDX"},
};

// The counter of each table, as the program's counter rebuild lists them.
const char* const kCounters[][3] = {
    {"ADR_IDX", "ADRESSES", "ADRESSES"},
    {"AMIS_IDX", "AMIS", "AMIS"},
    {"COL_NUM", "COLONNES", "COLONNES"},
    {"CUV_IDX", "CUVEES", "CUVEES"},
    {"EMP_IDX", "EMPLACEMENT", "EMPLACEMENT"},
    {"ENT_IDX", "ENTREES", "ENTREES"},
    {"APP_IDX", "L_APPELLATIONS", "APPELLATIONS"},
    {"APR_IDX", "L_APPRECIATIONS", "APPRECIATIONS"},
    {"CEP_IDX", "L_CEPAGES", "CEPAGES"},
    {"CLA_IDX", "L_CLASSEMENTS", "CLASSEMENTS"},
    {"EVE_IDX", "L_EVENEMENTS", "EVENEMENTS"},
    {"FOR_IDX", "L_FORMATS", "FORMATS"},
    {"LME_IDX", "L_MEDAILLES", "MEDAILLES"},
    {"NOT_IDX", "L_NOTES", "NOTES"},
    {"PAY_IDX", "L_PAYS", "PAYS"},
    {"PLAT_IDX", "L_PLATS", "PLATS"},
    {"PLC_IDX", "L_PLATS_CATEGORIES", "PLATS_CATEGORIES"},
    {"REG_IDX", "L_REGIONS", "REGIONS"},
    {"SRE_IDX", "L_SOUS_REGIONS", "SOUS_REGIONS"},
    {"TG_IDX", "L_TEMPS_GARDE", "TEMPS_GARDE"},
    {"TS_IDX", "L_TEMP_SERVICE", "TEMP_SERVICE"},
    {"TAL_IDX", "L_TYPES_ALCOOLS", "TYPES_ALCOOLS"},
    {"TNO_IDX", "L_TYPE_NOTE", "TYPE_NOTE"},
    {"TP_IDX", "L_TYPE_PRODUCTEUR", "TYPE_PRODUCTEUR"},
    {"PRO_IDX", "PRODUCTEURS", "PRODUCTEURS"},
    {"SOR_IDX", "SORTIES", "SORTIES"},
    {"VIN_IDX", "VINS", "CAVE"},
    {"VAM_IDX", "VINS_AMIS", "VINS_AMIS"},
    {"VCE_IDX", "VINS_CEPAGES", "VINS_CEPAGES"},
    {"VME_IDX", "VINS_MEDAILLES", "VINS_MEDAILLES"},
    {"VNOT_IDX", "VINS_NOTES", "VINS_NOTES"},
    {"CON_IDX", "L_CONCOURS", "CONCOURS"},
};

// The parameter "model" selects the built model database, and any other value selects the built
// starter cellar.
class ShippedDatabases : public ::testing::TestWithParam<const char*> {
  protected:
    QString path() const
    {
        return QString::fromLatin1(GetParam()) == QLatin1String("model") ? builtModelPath() : builtStarterPath();
    }
};

TEST_P(ShippedDatabases, EveryReferenceLeadsToARow)
{
    // Every check below reads a built file, not a copy, and none of them writes.
    Connection c(path());
    ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
    for (const Reference& r : kReferences) {
        // Counts the rows whose reference is above 0 and finds no row in the target; 0 and
        // negative values are not taken for references.
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM %1 S WHERE S.%2 > 0 AND NOT EXISTS "
                           "(SELECT 1 FROM %3 T WHERE T.%4 = S.%2)")
                .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.target), QLatin1String(r.key));
        // An invalid result means the query failed, as with a table or column the schema lacks;
        // the assertion stops the test there.
        const QVariant dangling = c.scalar(sql);
        ASSERT_TRUE(dangling.isValid()) << sql.toStdString();
        EXPECT_EQ(dangling.toInt(), 0) << r.table << "." << r.column;
    }
}

TEST_P(ShippedDatabases, CountersAreAheadOfEveryKey)
{
    Connection c(path());
    for (const auto& row : kCounters) {
        // COALESCE makes an empty table count as a highest key of 0.
        const int highest = c.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                         .arg(QLatin1String(row[0]), QLatin1String(row[1])))
                                .toInt();
        // A counter row that is missing reads as 0, which passes only when the table has no row
        // above 0.
        const int counter =
            c.scalar(QStringLiteral("SELECT COALESCE(MAX(CPT_VALEUR), 0) FROM P_COMPTEUR WHERE CPT_NOM = '%1'")
                         .arg(QLatin1String(row[2])))
                .toInt();
        // For example, VINS with a highest VIN_IDX of 25 needs its CAVE counter at 25 or more.
        EXPECT_GE(counter, highest) << row[2];
    }
}

// What the program's start-up clean-up and list rules rely on.
TEST_P(ShippedDatabases, ReferenceListsAndParameters)
{
    Connection c(path());
    // The capacity read through table() must give exactly the text 0.75.
    EXPECT_EQ(c.table(QStringLiteral("SELECT FOR_CAPACITE_L FROM L_FORMATS WHERE FOR_IDX = 11")), "0.75");
    // P_PARAM and CHAMPS_PERSO must each hold exactly one row.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM P_PARAM")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CHAMPS_PERSO")).toInt(), 1);
    EXPECT_FALSE(c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")).toString().trimmed().isEmpty());
    // More than 10 competitions must be marked as default.
    EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM L_CONCOURS WHERE CON_DEFAUT = 1")).toInt(), 10);
    for (const char* list : {"L_PAYS", "L_REGIONS", "L_APPELLATIONS", "L_TYPES_ALCOOLS", "L_FORMATS", "L_CLASSEMENTS",
                             "L_CEPAGES", "L_NOTES", "L_TYPE_NOTE", "L_MEDAILLES", "L_PLATS", "L_PLATS_CATEGORIES"}) {
        // Each list the user picks from must hold at least one row.
        EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(list))).toInt(), 0) << list;
    }
    // Every note's type must lie between 1 and 5 inclusive.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM L_NOTES WHERE NOT_TYPE_NOTE NOT BETWEEN 1 AND 5")).toInt(),
              0);
    // A bottle colour of plain green is refused by the type editor.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM L_TYPES_ALCOOLS WHERE TAL_COULEUR = 32768")).toInt(), 0);
}

// Runs each parameterised test twice, once for "model" and once for "starter".
INSTANTIATE_TEST_SUITE_P(Built, ShippedDatabases, ::testing::Values("model", "starter"));

// The model must ship without cellar rows, and with VIN_DEMO_MAXIDX at 0.
TEST(ShippedModel, HoldsNoCellarRows)
{
    Connection c(builtModelPath());
    for (const char* table :
         {"VINS", "ENTREES", "SORTIES", "AMIS", "VINS_AMIS", "VINS_CEPAGES", "VINS_MEDAILLES", "VINS_NOTES",
          "PRODUCTEURS", "ADRESSES", "EMPLACEMENT", "COLONNES", "STOCK", "STOCK_VIN"}) {
        // Each cellar table, the lists of producers and addresses included, must be empty.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0) << table;
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT VIN_DEMO_MAXIDX FROM P_PARAM")).toInt(), 0);
}

// The starter must share the model's DBVERSION and hold a sample of at least 20 wines.
TEST(ShippedStarter, SampleCellarIsMarkedAndConsistent)
{
    Connection c(builtStarterPath());
    Connection model(builtModelPath());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")),
              model.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")));
    const int wines = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt();
    EXPECT_GE(wines, 20);
    // VIN_DEMO_MAXIDX must equal the highest VIN_IDX, which marks every shipped wine as part of
    // the sample.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT VIN_DEMO_MAXIDX FROM P_PARAM")).toInt(),
              c.scalar(QStringLiteral("SELECT MAX(VIN_IDX) FROM VINS")).toInt());
    // Stored stock agrees with the purchases and exits.
    EXPECT_EQ(
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS V WHERE V.VIN_QTE <> "
                                "(SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES WHERE ENT_CODE_VIN = V.VIN_IDX) - "
                                "(SELECT COALESCE(SUM(SOR_QTE), 0) FROM SORTIES WHERE SOR_CODE_VIN = V.VIN_IDX)"))
            .toInt(),
        0);
    // The start-up clean-up removes wines without purchases and friends who shared nothing.
    EXPECT_EQ(
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS WHERE VIN_IDX NOT IN (SELECT ENT_CODE_VIN FROM ENTREES)"))
            .toInt(),
        0);
    // Every friend must appear in VINS_AMIS at least once.
    EXPECT_EQ(
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM AMIS WHERE AMIS_IDX NOT IN (SELECT VAM_CODE_AMI FROM VINS_AMIS)"))
            .toInt(),
        0);
    // Cases the grid and reports show: a wine only pre-ordered, a wine with a
    // pre-order besides its stock, an empty bin, an alert reached, a free slot.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS V WHERE NOT EXISTS (SELECT 1 FROM ENTREES E WHERE "
                                      "E.ENT_CODE_VIN = V.VIN_IDX "
                                      "AND (E.ENT_DATE IS NULL OR E.ENT_DATE <= CURRENT_DATE))"))
                  .toInt(),
              1);
    // At least two distinct wines must have a purchase dated after today.
    EXPECT_GE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT ENT_CODE_VIN) FROM ENTREES WHERE ENT_DATE > CURRENT_DATE"))
                  .toInt(),
              2);
    // At least one wine must have a stock of 0.
    EXPECT_GE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS WHERE VIN_QTE = 0")).toInt(), 1);
    // The alert is reached when it is switched on and its threshold is at least the stock.
    EXPECT_GE(c.scalar(QStringLiteral(
                           "SELECT COUNT(*) FROM VINS WHERE VIN_ALERTER_SEUIL = 1 AND VIN_SEUIL_ALERTE >= VIN_QTE"))
                  .toInt(),
              1);
    EXPECT_GE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK_VIN WHERE SV_CODE_VIN = -1")).toInt(), 1);
    // Each of these tables must hold a row, so the starter exercises every link from a wine.
    for (const char* table : {"VINS_CEPAGES", "VINS_MEDAILLES", "VINS_NOTES", "VINS_AMIS", "PRODUCTEURS", "ADRESSES"})
        EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0) << table;
    // V_CAVE must show one row per wine.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM V_CAVE")).toInt(), wines);
}

} // namespace
} // namespace cave::dbtest
