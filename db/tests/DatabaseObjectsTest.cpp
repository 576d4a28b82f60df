// The stored procedures and views of the model database on a small cellar
// with purchases (dated, undated and pre-ordered), exits and friends.
#include "DbTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace cave::dbtest {
namespace {

// Wine 1: 6 bought, 2 undated, 3 pre-ordered; 2 + 1 out; notes, varieties,
// medal, friends and two slots. Wine 2: exits only. Wine 3: nothing. Wine 4:
// references to rows that do not exist.
const char* kCellar = R"sql(
INSERT INTO ADRESSES (ADR_IDX, ADR_NOM, ADR_NOM_COMPLET) VALUES (1, 'Caviste', 'Le Caviste');
INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CODE_PAYS, VIN_CODE_REGION, VIN_CODE_APPELLATION,
  VIN_CODE_TYPE_ALCOOL, VIN_CODE_FORMAT_BOUTEILLE, VIN_VALEUR_ACTUELLE, VIN_BOIRE_DEBUT, VIN_APOGEE_DEBUT)
  VALUES (1, 'Domaine Un', 1, 3, (SELECT APP_IDX FROM L_APPELLATIONS WHERE APP_NOM_APPELLATION = 'Pauillac'),
  1, 11, 20, 2000, 2001);
INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU) VALUES (2, 'Domaine Deux');
INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU) VALUES (3, 'Domaine Trois');
INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CODE_PAYS, VIN_CODE_APPELLATION, VIN_CODE_TYPE_ALCOOL,
  VIN_CODE_PRODUCTEUR) VALUES (4, 'Domaine Quatre', 0, 99999, NULL, 77);
INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT, ENT_CODE_FOURNISSEUR)
  VALUES (1, 1, '2020-01-15', 6, 10, 1);
INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) VALUES (2, 1, NULL, 2, 25);
INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES (3, 1, CURRENT_DATE + 30, 3);
INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) VALUES (4, 4, CURRENT_DATE + 1, 1, 9);
INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (1, 1, '2021-02-01', 2);
INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (2, 1, '2021-03-01', 1);
INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (3, 2, '2021-03-01', 1);
INSERT INTO AMIS VALUES (1, 'Alice');
INSERT INTO AMIS VALUES (2, 'Bruno');
INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_SORTIE_IDX, VAM_CODE_AMI) VALUES (1, 1, 1, 1);
INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_SORTIE_IDX, VAM_CODE_AMI) VALUES (2, 1, 1, 2);
INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_SORTIE_IDX, VAM_CODE_AMI) VALUES (3, 1, 2, 1);
INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_SORTIE_IDX, VAM_CODE_AMI) VALUES (4, 2, 3, 2);
INSERT INTO VINS_NOTES VALUES (1, 1, 1, '16');
INSERT INTO VINS_NOTES VALUES (2, 2, 1, '12');
INSERT INTO VINS_CEPAGES (VCE_IDX, VCE_CODE_VIN, VCE_CODE_CEPAGE, VCE_POURCENTAGE) VALUES (1, 1, 1, 100);
INSERT INTO VINS_MEDAILLES (VME_IDX, VME_CODE_VIN, VME_CODE_MEDAILLE) VALUES (1, 1, 1);
INSERT INTO EMPLACEMENT (EMP_IDX, EMP_NOM) VALUES (1, 'Cave');
INSERT INTO COLONNES (COL_NUM, COL_CODE_EMPLACEMENT, COL_NOM, COL_POSITION) VALUES (1, 1, 'A', 1);
INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) VALUES (1, 1, 1, 1);
INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) VALUES (1, 1, 2, 1);
INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) VALUES (-1, 1, 3, 1);
)sql";

// Each test gets a fresh folder holding a copy of the built model plus the kCellar rows, so no
// test sees another test's changes.
class DatabaseObjects : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_path = cave::test::makeTempFolder(QStringLiteral("objects")) + QStringLiteral("cave.dat");
        ASSERT_TRUE(cave::test::copyFile(builtModelPath(), m_path)) << "build the databases target first";
        // The cellar is loaded through isql, and runSql ends it with a COMMIT.
        const QString error = runSql(m_path, QString::fromUtf8(kCellar));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The one answer row of a procedure, as text.
    std::string call(const QString& select)
    {
        // A new connection per call, so each call sees what earlier calls committed. All rows come
        // back, joined by newlines.
        Connection c(m_path);
        return c.table(select);
    }

    std::string stockRow(int wine)
    {
        // This reads the stored stock columns, which calling SPU_VINS_CALCUL_STOCK writes.
        Connection c(m_path);
        return c.table(
            QStringLiteral("SELECT VIN_QTE, VIN_ENTREES, VIN_SORTIES FROM VINS WHERE VIN_IDX = %1").arg(wine));
    }

    QString m_path;
};

TEST_F(DatabaseObjects, StockCountsEveryPurchaseAndExit)
{
    struct Case {
        int wine;
        const char* answer; // R_QTE|R_ENTREES|R_SORTIES
    };
    // Undated purchases and pre-orders count as bought and in stock.
    const Case cases[] = {{1, "8|11|3"}, {2, "-1|0|1"}, {3, "0|0|0"}, {4, "1|1|0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(
            call(QStringLiteral("SELECT R_QTE, R_ENTREES, R_SORTIES FROM SPU_VINS_CALCUL_STOCK (%1)").arg(c.wine)),
            c.answer)
            << "wine " << c.wine;
        // This runs after the procedure call, so it checks that the call stored its answer in
        // VINS.
        EXPECT_EQ(stockRow(c.wine), c.answer) << "stored, wine " << c.wine;
    }
}

TEST_F(DatabaseObjects, StockOfAnUnknownWineAnswersFailure)
{
    // With an unknown key, -1 in the purchases column signals failure, and the unchanged count of
    // 4 shows that no wine row was added.
    EXPECT_EQ(call(QStringLiteral("SELECT R_QTE, R_ENTREES, R_SORTIES FROM SPU_VINS_CALCUL_STOCK (999)")), "0|-1|0");
    Connection c(m_path);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt(), 4);
}

TEST_F(DatabaseObjects, DeletingAnExitTakesItsFriendsAndRestocks)
{
    // The stock is computed first, so VIN_QTE holds 8. Deleting exit 1 (2 bottles) should then
    // leave 11 - 1 = 10 and 1 out.
    call(QStringLiteral("SELECT R_QTE FROM SPU_VINS_CALCUL_STOCK (1)"));
    EXPECT_EQ(call(QStringLiteral("SELECT RETOUR FROM SPU_SORTIES_SUPPRIMER (1)")), "1");
    Connection c(m_path);
    EXPECT_EQ(c.table(QStringLiteral("SELECT SOR_IDX FROM SORTIES ORDER BY SOR_IDX")), "2\n3");
    // Friend rows 1 and 2 belong to exit 1. The AMIS count below shows that the friends themselves
    // stay.
    EXPECT_EQ(c.table(QStringLiteral("SELECT VAM_IDX FROM VINS_AMIS ORDER BY VAM_IDX")), "3\n4");
    EXPECT_EQ(stockRow(1), "10|11|1");
    // A second delete of the same exit answers 0.
    EXPECT_EQ(call(QStringLiteral("SELECT RETOUR FROM SPU_SORTIES_SUPPRIMER (1)")), "0");
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AMIS")).toInt(), 2);
}

TEST_F(DatabaseObjects, DeletingAWineTakesEverythingOfItOnly)
{
    EXPECT_EQ(call(QStringLiteral("SELECT RETOUR FROM SPU_VINS_DELETE (1)")), "1");
    Connection c(m_path);
    const char* const ofWineOne[] = {"SELECT COUNT(*) FROM VINS WHERE VIN_IDX = 1",
                                     "SELECT COUNT(*) FROM ENTREES WHERE ENT_CODE_VIN = 1",
                                     "SELECT COUNT(*) FROM SORTIES WHERE SOR_CODE_VIN = 1",
                                     "SELECT COUNT(*) FROM VINS_AMIS WHERE VAM_CODE_VIN = 1",
                                     "SELECT COUNT(*) FROM VINS_NOTES WHERE VNOT_CODE_VIN = 1",
                                     "SELECT COUNT(*) FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1",
                                     "SELECT COUNT(*) FROM VINS_MEDAILLES WHERE VME_CODE_VIN = 1",
                                     "SELECT COUNT(*) FROM STOCK_VIN WHERE SV_CODE_VIN = 1"};
    for (const char* sql : ofWineOne)
        EXPECT_EQ(c.scalar(QString::fromLatin1(sql)).toInt(), 0) << sql;
    EXPECT_EQ(c.table(QStringLiteral("SELECT VIN_IDX FROM VINS ORDER BY VIN_IDX")), "2\n3\n4");
    // Only rows of wine 2 remain. The slot with code -1 belongs to no wine and survives.
    EXPECT_EQ(c.table(QStringLiteral("SELECT VAM_IDX FROM VINS_AMIS")), "4");
    EXPECT_EQ(c.table(QStringLiteral("SELECT VNOT_IDX FROM VINS_NOTES")), "2");
    EXPECT_EQ(c.table(QStringLiteral("SELECT SV_CODE_VIN FROM STOCK_VIN")), "-1");
    // Deleting a wine that is already gone answers 0.
    EXPECT_EQ(call(QStringLiteral("SELECT RETOUR FROM SPU_VINS_DELETE (1)")), "0");
}

TEST_F(DatabaseObjects, CellarViewKeepsWinesWithMissingReferences)
{
    // The stock is computed first, so VIN_VALEUR_TOTALE is 8 x VIN_VALEUR_ACTUELLE 20 = 160.
    call(QStringLiteral("SELECT R_QTE FROM SPU_VINS_CALCUL_STOCK (1)"));
    Connection c(m_path);
    // Wine 3 has no references, and wine 4 points at a country 0, an appellation 99999 and a
    // producer 77 that do not exist. Both still appear, with NULL names.
    EXPECT_EQ(c.table(QStringLiteral("SELECT VIN_IDX, PAY_NOM, APP_NOM_APPELLATION, TAL_TYPE, PRO_NOM, INDIC_BOIRE "
                                     "FROM V_CAVE WHERE VIN_IDX IN (3, 4) ORDER BY VIN_IDX")),
              "3|NULL|NULL|NULL|NULL|-1\n4|NULL|NULL|NULL|NULL|-1");
    EXPECT_EQ(
        c.table(QStringLiteral("SELECT FOR_NOM IS NOT NULL, TAL_COULEUR IS NOT NULL, VIN_VALEUR_TOTALE, INDIC_BOIRE "
                               "FROM V_CAVE WHERE VIN_IDX = 1")),
        "true|true|160|2");
    // All four wines appear in the print view, including those with missing references.
    EXPECT_EQ(c.table(QStringLiteral("SELECT COUNT(*) FROM V_IMP_CAVE1")), "4");
    EXPECT_EQ(c.table(QStringLiteral("SELECT VIN_IDX, PRO_NOM FROM V_F_VINS WHERE VIN_IDX = 4")), "4|NULL");
}

// Weighted by quantity over priced purchases: (6 x 10 + 2 x 25) / 8.
TEST_F(DatabaseObjects, AveragePriceAndPurchaseLists)
{
    Connection c(m_path);
    // Purchase 3 has no price, so it is left out of wine 1's average. Wine 4 has one purchase at
    // 9.
    EXPECT_EQ(c.table(QStringLiteral("SELECT ENT_CODE_VIN, ENT_VALEUR_MOYENNE FROM V_CALC_VALEUR_MOYENNE ORDER BY 1")),
              "1|13.75\n4|9");
    // ENT_TOTAL is 6 x 10 = 60, then 2 x 25 = 50, then NULL for the unpriced purchase. Only
    // purchase 1 names supplier 1, so only it has an ADR_NOM.
    EXPECT_EQ(c.table(QStringLiteral("SELECT ENT_IDX, ADR_NOM, ENT_TOTAL, ORIGINE FROM V_LISTE_ENTREES WHERE "
                                     "ENT_CODE_VIN = 1 ORDER BY ENT_IDX")),
              "1|Caviste|60|Pauillac\n2|NULL|50|Pauillac\n3|NULL|NULL|Pauillac");
    EXPECT_EQ(c.table(QStringLiteral("SELECT SOR_IDX, VIN_DOMAINE_CHATEAU FROM V_LISTE_SORTIES ORDER BY SOR_IDX")),
              "1|Domaine Un\n2|Domaine Un\n3|Domaine Deux");
    // The plan shows wine 1's two slots, while V_STOCK_VIN also counts the slot with code -1.
    EXPECT_EQ(c.table(QStringLiteral("SELECT SV_REPAIRE_X, EMP_NOM FROM V_PLAN_CAVE ORDER BY 1")), "1|Cave\n2|Cave");
    EXPECT_EQ(c.table(QStringLiteral("SELECT COUNT(*) FROM V_STOCK_VIN")), "3");
    EXPECT_EQ(
        c.table(QStringLiteral("SELECT VAM_IDX, AMIS_PRENOMNOM FROM V_VINS_AMIS WHERE VAM_SORTIE_IDX = 1 ORDER BY 1")),
        "1|Alice\n2|Bruno");
}

// Statements that other parts of the program send as text run on the schema.
TEST_F(DatabaseObjects, StatementsOfTheProgramRun)
{
    // The statements run in order, so each one sees what the earlier ones changed. The quote in
    // O'Neil is doubled, and the date literal is written month first.
    const char* const statements[] = {
        "INSERT INTO P_COMPTEUR VALUES('TEST',1)",
        "INSERT INTO AMIS VALUES(10,'O''Neil')",
        "INSERT INTO VINS_NOTES VALUES(10,1,2,'93')",
        "SELECT * FROM V_CAVE WHERE ( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE "
        ">='01/01/2000')))",
        "SELECT * FROM V_CAVE WHERE ( (VIN_QTE > 0) AND (VIN_BOIRE_DEBUT <= 2024)  AND ( 2024 <= VIN_BOIRE_FIN) ) ",
        "SELECT * FROM V_CAVE WHERE ( (VIN_ALERTER_SEUIL = 1) AND (VIN_SEUIL_ALERTE >= VIN_QTE) )",
        "UPDATE VINS SET VIN_MATURITE = 2 WHERE  (VIN_QTE > 0)  AND (VIN_CODE_TYPE_ALCOOL = 1) ",
        "SELECT CAST(EXTRACT(MONTH FROM ENT_DATE) || '/' || '01' || '/' || EXTRACT(YEAR FROM ENT_DATE) AS DATE) AS "
        "PERIODE, "
        "EXTRACT(YEAR FROM ENT_DATE) AS ANNEE, EXTRACT(MONTH FROM ENT_DATE) AS MOIS, SUM(ENT_QTE) AS NB FROM ENTREES "
        "WHERE ENT_DATE IS NOT NULL GROUP BY EXTRACT(YEAR FROM ENT_DATE), EXTRACT(MONTH FROM ENT_DATE) "
        "ORDER BY EXTRACT(YEAR FROM ENT_DATE), EXTRACT(MONTH FROM ENT_DATE)",
        "SELECT TAL_TYPE AS LIBELLE, SUM(VIN_QTE) AS SOMME FROM V_IMP_CAVE1 WHERE VIN_QTE > 0 GROUP BY TAL_TYPE ORDER "
        "BY SUM(VIN_QTE) DESC",
        "SELECT * FROM STOCK INNER JOIN colonnes ON stock.stock_colonne = colonnes.col_num",
        "SELECT * FROM V_ACCORDS_LIBRE WHERE PLAT_IDX > 0 ORDER BY PLC_NOM, PLAT_NOM, APP_NOM_APPELLATION",
        "SELECT * FROM V_PRODUCTEURS WHERE (pro_idx > 0)",
        "SELECT * FROM V_VINS_MEDAILLES WHERE VME_CODE_VIN = 1",
        "SELECT * FROM V_VINS_CEPAGES WHERE VCE_CODE_VIN = 1",
        "SELECT * FROM V_VINS_NOTES WHERE VNOT_CODE_VIN = 1 ORDER BY NOT_LIBELLE",
        "SELECT * FROM V_ADRESSES ORDER BY ADR_NOM",
        "SELECT * FROM V_ENTREES WHERE ENT_CODE_VIN = 1 ORDER BY ENT_DATE",
        "SELECT * FROM CHAMPS_PERSO",
        "DELETE FROM stock_vin WHERE (sv_code_vin <> -1) AND sv_code_vin NOT IN (select vin_idx FROM vins)",
        "UPDATE p_param SET VIN_DEMO_MAXIDX = 0",
    };
    for (const char* sql : statements) {
        // One connection per statement, so lastError belongs to that statement alone. exec commits
        // each success.
        Connection c(m_path);
        EXPECT_TRUE(c.exec(QString::fromUtf8(sql))) << sql << "\n" << c.lastError().toStdString();
    }
}

} // namespace
} // namespace cave::dbtest
