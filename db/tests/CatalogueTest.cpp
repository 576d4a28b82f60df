// The model database holds exactly the tables, views and procedures that
// the program names, and each of them has the columns the program reads.
#include "DbTestKit.h"

#include <gtest/gtest.h>

#include <QSet>

namespace cave::dbtest {
namespace {

// Repeated blanks are skipped, so "A  B" gives {A, B}.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The first column of every row, sorted.
QStringList names(Connection& c, const QString& sql)
{
    QStringList result;
    for (const QVariantList& row : c.rows(sql))
        result << row.value(0).toString().trimmed();
    result.sort();
    return result;
}

// Columns of a table or view in position order.
QStringList columnsOf(Connection& c, const QString& relation)
{
    QStringList result;
    // The relation name goes into the SQL as typed, so it must be in upper case, the way the
    // catalogue stores it. The position order matters to the exact comparisons in
    // TablesHaveTheirColumns.
    for (const QVariantList& row : c.rows(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                                         "WHERE RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                                              .arg(relation)))
        result << row.value(0).toString().trimmed();
    return result;
}

// Output (type 1) or input (type 0) parameters of a procedure.
QStringList parametersOf(Connection& c, const QString& procedure, int type)
{
    QStringList result;
    // The rows are ordered by parameter number, so the output names are compared in their declared
    // order.
    for (const QVariantList& row : c.rows(QStringLiteral("SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS "
                                                         "WHERE RDB$PROCEDURE_NAME = '%1' AND RDB$PARAMETER_TYPE = %2 "
                                                         "ORDER BY RDB$PARAMETER_NUMBER")
                                              .arg(procedure)
                                              .arg(type)))
        result << row.value(0).toString().trimmed();
    return result;
}

// A table with the columns it must have; expectColumns allows extra columns beyond these.
struct Relation {
    const char* name;
    const char* columns; // blank-separated; every one must exist
};

// The wine columns are shared by the VINS table and by the V_CAVE, V_IMP_CAVE1 and V_F_VINS views.
const char* const kWine =
    "VIN_IDX VIN_DOMAINE_CHATEAU VIN_CUVEE VIN_MILLESIME VIN_QTE VIN_ENTREES VIN_SORTIES VIN_CODE_PAYS "
    "VIN_CODE_REGION VIN_CODE_APPELLATION VIN_CODE_TYPE_ALCOOL VIN_CODE_FORMAT_BOUTEILLE VIN_CODE_CLASSEMENT "
    "VIN_CODE_PRODUCTEUR VIN_CODE_MEDAILLE VIN_CODE_CATEGORIE VIN_BOIRE_DEBUT VIN_BOIRE_FIN VIN_APOGEE_DEBUT "
    "VIN_APOGEE_FIN VIN_VALEUR_MOYENNE VIN_VALEUR_ACTUELLE VIN_NOTE_ENTIER VIN_NOTE_CHAINE VIN_NOTE_ETOILES "
    "VIN_MAJ_ETOILES VIN_MATURITE VIN_TAUX_ALCOOL VIN_TEMP_CONSERVATION VIN_TEMP_CONSOMMATION VIN_ETIQUETTE "
    "VIN_DOCUMENT VIN_PERSO1 VIN_PERSO2 VIN_PERSO3 VIN_PERSO4 VIN_REMARQUE VIN_ALERTER_SEUIL VIN_SEUIL_ALERTE "
    "VIN_WWW_IDX VIN_NOM_CAVE_UTILISATEUR";
// The purchase columns are reused for the V_ENTREES view.
const char* const kPurchase =
    "ENT_IDX ENT_CODE_VIN ENT_DATE ENT_QTE ENT_PRIX_ACHAT ENT_CODE_FOURNISSEUR ENT_COMMENTAIRE";
// Columns that V_CAVE and V_IMP_CAVE1 add to the wine columns.
const char* const kWineNames = "APP_NOM_APPELLATION REG_NOM PAY_NOM CLA_NOM TAL_TYPE TAL_COULEUR TAL_TEXTE_COULEUR "
                               "FOR_NOM PRO_NOM VIN_VALEUR_TOTALE VIN_VALEUR_MOYENNE_TOTALE INDIC_BOIRE";
const char* const kProducer =
    "PRO_IDX PRO_NOM PRO_ADRESSE1 PRO_ADRESSE2 PRO_CP PRO_VILLE PRO_CODE_PAYS PRO_CODE_REGION "
    "PRO_CODE_SOUS_REGION PRO_TEL PRO_FAX PRO_MAIL PRO_WWW PRO_INFO";
const char* const kAddress = "ADR_IDX ADR_NOM ADR_PRENOM ADR_SOCIETE ADR_NOM_COMPLET ADR_ADRESSE1 ADR_ADRESSE2 ADR_CP "
                             "ADR_VILLE ADR_TEL1 ADR_FAX ADR_PORT ADR_MAIL ADR_WWW ADR_COMMENTAIRE";
const char* const kFriendRow = "VAM_IDX VAM_CODE_VIN VAM_SORTIE_IDX VAM_CODE_AMI VAM_COMMENTAIRE";
const char* const kGrapeRow = "VCE_IDX VCE_CODE_VIN VCE_CODE_CEPAGE VCE_POURCENTAGE";
const char* const kMedalRow = "VME_IDX VME_CODE_VIN VME_CODE_MEDAILLE VME_ANNEE_MEDAILLE VME_CODE_LIEU_MEDAILLE";
const char* const kScoreRow = "VNOT_IDX VNOT_CODE_VIN VNOT_CODE_NOTE VNOT_NOTE";

// This list is also the exact set of user tables: a table in the database but not listed here, or
// listed but absent, fails ExactlyTheNamedTablesViewsAndProcedures.
const Relation kTables[] = {
    {"VINS", kWine},
    {"ENTREES", kPurchase},
    {"SORTIES", "SOR_IDX SOR_CODE_VIN SOR_DATE SOR_QTE SOR_COMMENTAIRE"},
    {"AMIS", "AMIS_IDX AMIS_PRENOMNOM"},
    {"VINS_AMIS", kFriendRow},
    {"VINS_CEPAGES", kGrapeRow},
    {"VINS_MEDAILLES", kMedalRow},
    {"VINS_NOTES", kScoreRow},
    {"PRODUCTEURS", kProducer},
    {"ADRESSES", kAddress},
    {"EMPLACEMENT", "EMP_IDX EMP_NOM"},
    {"COLONNES", "COL_NUM COL_CODE_EMPLACEMENT COL_NOM COL_POSITION COL_FORMAT"},
    {"STOCK", "STOCK_COLONNE STOCK_X STOCK_Y"},
    {"STOCK_VIN", "SV_CODE_VIN SV_COLONNE SV_REPAIRE_X SV_REPAIRE_Y"},
    {"CUVEES", "CUV_IDX"},
    {"L_PAYS", "PAY_IDX PAY_NOM PAY_DEFAUT"},
    {"L_REGIONS", "REG_IDX REG_NOM REG_CODE_PAYS REG_DEFAUT"},
    {"L_SOUS_REGIONS", "SRE_IDX SRE_NOM SRE_CODE_REGION"},
    {"L_APPELLATIONS", "APP_IDX APP_NOM_APPELLATION APP_CODE_REGION APP_DEFAUT"},
    {"L_TYPES_ALCOOLS", "TAL_IDX TAL_TYPE TAL_COULEUR TAL_TEXTE_COULEUR TAL_IMAGE TAL_DEFAUT"},
    {"L_FORMATS", "FOR_IDX FOR_NOM FOR_CAPACITE_S FOR_CAPACITE_L FOR_CATEGORIE FOR_DEFAUT"},
    {"L_CLASSEMENTS", "CLA_IDX CLA_NOM CLA_ORDRE CLA_REGION CLA_DEFAUT"},
    {"L_CONCOURS", "CON_IDX CON_LIBELLE CON_CODE_PAYS CON_DEFAUT"},
    {"L_MEDAILLES", "LME_IDX LME_NOM"},
    {"L_CEPAGES", "CEP_IDX CEP_NOM CEP_TYPE CEP_CARACTERISTIQUES CEP_AROMES CEP_DEFAUT"},
    {"L_NOTES", "NOT_IDX NOT_CODE NOT_LIBELLE NOT_MINI NOT_MAXI NOT_TYPE_NOTE NOTE_CHEMIN_IMAGE NOT_DISPO NOT_DEFAUT"},
    {"L_TYPE_NOTE", "TNO_IDX TNO_LIBELLE"},
    {"L_PLATS", "PLAT_IDX PLAT_NOM"},
    {"L_PLATS_CATEGORIES", "PLC_IDX PLC_NOM"},
    {"L_CATEGORIES_PLATS", "CAP_CODE_CATEGORIE CAP_CODE_PLAT"},
    {"L_ACCORDS", "ACC_CODE_APP ACC_CODE_PLAT"},
    {"L_APPRECIATIONS", "APR_IDX"},
    {"L_EVENEMENTS", "EVE_IDX"},
    {"L_TEMPS_GARDE", "TG_IDX"},
    {"L_TEMP_SERVICE", "TS_IDX"},
    {"L_TYPE_PRODUCTEUR", "TP_IDX"},
    {"P_COMPTEUR", "CPT_NOM CPT_VALEUR"},
    {"P_PARAM", "DBVERSION VIN_DEMO_MAXIDX"},
    {"CHAMPS_PERSO", "CP_NOM1 CP_NOM2 CP_NOM3 CP_NOM4"},
};

// The columns are a QStringList because most views are described by joining shared lists with
// their extra columns.
struct View {
    const char* name;
    QStringList columns;
};

// What the grid, the forms and the reports read from each view.
QList<View> views()
{
    // Built afresh on each call from the shared column strings. Like kTables, the view names must
    // match the database exactly.
    const QStringList wine = words(kWine);
    const QStringList names = words(kWineNames);
    const QStringList origin = words("PAY_NOM REG_NOM APP_NOM_APPELLATION");
    return {
        {"V_CAVE", wine + names},
        {"V_IMP_CAVE1", wine + names},
        {"V_F_VINS", wine + QStringList{QStringLiteral("PRO_NOM")}},
        {"V_ENTREES", words(kPurchase) + QStringList{QStringLiteral("ADR_NOM_COMPLET")}},
        {"V_LISTE_ENTREES", words("ENT_DATE ADR_IDX ADR_NOM ENT_QTE ENT_PRIX_ACHAT ENT_TOTAL ORIGINE VIN_IDX "
                                  "VIN_DOMAINE_CHATEAU VIN_CUVEE VIN_MILLESIME") +
                                origin},
        {"V_LISTE_SORTIES", words("SOR_DATE SOR_QTE SOR_COMMENTAIRE ORIGINE VIN_IDX VIN_DOMAINE_CHATEAU VIN_CUVEE "
                                  "VIN_MILLESIME VIN_BOIRE_DEBUT VIN_BOIRE_FIN") +
                                origin},
        {"V_STOCK_VIN",
         words("SV_CODE_VIN EMP_IDX EMP_NOM COL_CODE_EMPLACEMENT COL_POSITION COL_NOM SV_REPAIRE_X SV_REPAIRE_Y")},
        {"V_PLAN_CAVE", words("COL_CODE_EMPLACEMENT COL_POSITION EMP_NOM COL_NOM SV_REPAIRE_X SV_REPAIRE_Y VIN_QTE "
                              "VIN_DOMAINE_CHATEAU VIN_CUVEE VIN_MILLESIME") +
                            origin},
        {"V_ACCORDS", words("ACC_CODE_APP ACC_CODE_PLAT PLAT_IDX PLAT_NOM")},
        {"V_ACCORDS_LIBRE", words("PLC_IDX PLC_NOM PLAT_IDX PLAT_NOM APP_IDX APP_NOM_APPELLATION APP_CODE_REGION")},
        {"V_VINS_AMIS", words(kFriendRow) + QStringList{QStringLiteral("AMIS_PRENOMNOM")}},
        {"V_VINS_CEPAGES", words(kGrapeRow) + QStringList{QStringLiteral("CEP_NOM")}},
        {"V_VINS_MEDAILLES", words(kMedalRow) + words("LME_NOM CON_LIBELLE")},
        {"V_VINS_NOTES", words(kScoreRow) + words("VIN_IDX NOT_LIBELLE")},
        {"V_ADRESSES", words(kAddress) + QStringList{QStringLiteral("PAY_NOM")}},
        {"V_PRODUCTEURS", words(kProducer) + words("PAY_NOM REG_NOM SRE_NOM")},
        {"V_CALC_VALEUR_MOYENNE", words("ENT_CODE_VIN ENT_VALEUR_MOYENNE")},
    };
}

// inputs is only a count, while outputs names each output parameter in order.
struct Procedure {
    const char* name;
    int inputs;
    const char* outputs;
};

// Every listed procedure takes exactly one input.
const Procedure kProcedures[] = {
    {"SPU_VINS_CALCUL_STOCK", 1, "R_QTE R_ENTREES R_SORTIES"},
    {"SPU_VINS_DELETE", 1, "RETOUR"},
    {"SPU_SORTIES_SUPPRIMER", 1, "RETOUR"},
    {"SPU_TEXTE_PLIER", 1, "R_TEXTE"},
};

// Every missing column is reported as RELATION.COLUMN, and EXPECT lets the loop go on past a miss.
void expectColumns(Connection& c, const QString& relation, const QStringList& wanted)
{
    const QStringList present = columnsOf(c, relation);
    for (const QString& column : wanted)
        EXPECT_TRUE(present.contains(column)) << relation.toStdString() << "." << column.toStdString();
}

// The connection opens on the per-process copy of the built model. Only the first test asserts
// that it opened.
class ModelCatalogue : public ::testing::Test {
  protected:
    Connection m_db{builtModelPath()};
};

TEST_F(ModelCatalogue, ExactlyTheNamedTablesViewsAndProcedures)
{
    ASSERT_TRUE(m_db.isOpen()) << m_db.lastError().toStdString();
    QStringList tables;
    for (const Relation& t : kTables)
        tables << QLatin1String(t.name);
    tables.sort();
    QStringList viewNames;
    for (const View& v : views())
        viewNames << QLatin1String(v.name);
    viewNames.sort();
    QStringList procedures;
    for (const Procedure& p : kProcedures)
        procedures << QLatin1String(p.name);
    procedures.sort();

    // An empty argument gives "IS  NULL", which selects tables; "NOT" selects views. COALESCE also
    // counts rows whose system flag is NULL as user objects.
    const QString relations = QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS %1 NULL");
    // Both sides are sorted, so order does not matter, but any extra or missing object does.
    EXPECT_EQ(names(m_db, relations.arg(QString())), tables);
    EXPECT_EQ(names(m_db, relations.arg(QStringLiteral("NOT"))), viewNames);
    EXPECT_EQ(names(m_db, QStringLiteral(
                              "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              procedures);
}

TEST_F(ModelCatalogue, TablesHaveTheirColumns)
{
    for (const Relation& t : kTables)
        expectColumns(m_db, QLatin1String(t.name), words(t.columns));
    // Rows of these tables are inserted without a column list.
    EXPECT_EQ(columnsOf(m_db, QStringLiteral("AMIS")), words("AMIS_IDX AMIS_PRENOMNOM"));
    EXPECT_EQ(columnsOf(m_db, QStringLiteral("VINS_NOTES")), words(kScoreRow));
    EXPECT_EQ(columnsOf(m_db, QStringLiteral("P_COMPTEUR")), words("CPT_NOM CPT_VALEUR"));
}

TEST_F(ModelCatalogue, ViewsHaveTheColumnsTheirReadersUse)
{
    for (const View& v : views())
        expectColumns(m_db, QLatin1String(v.name), v.columns);
}

// Input parameters are checked by count only; output parameters by name and order.
TEST_F(ModelCatalogue, ProceduresTakeOneKeyAndAnswerTheirRow)
{
    for (const Procedure& p : kProcedures) {
        EXPECT_EQ(parametersOf(m_db, QLatin1String(p.name), 0).size(), p.inputs) << p.name;
        EXPECT_EQ(parametersOf(m_db, QLatin1String(p.name), 1), words(p.outputs)) << p.name;
    }
}

} // namespace
} // namespace cave::dbtest
