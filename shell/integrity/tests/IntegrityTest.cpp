// The integrity check on real database files: upgrade, counters, orphans,
// and the guard that keeps new wine keys above the sample wines.
#include "CounterRebuild.h"
#include "DatabaseIntegrity.h"
#include "DbTestKit.h"
#include "DM_Objet.h"
#include "Globals.h"
#include "OrphanCleanup.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace cave::integrity {
namespace {

class IntegrityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = test::makeTempFolder(QStringLiteral("integrity"));
        ASSERT_TRUE(test::copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("cave.dat")))
            << "build the databases target first";
        ASSERT_TRUE(test::copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("DBREF.DAT")));
        resetGlobals();
        Globals& g = globals();
        g.applicationFolder = m_folder;
        g.dataFolder = m_folder;
        g.databaseUser = dbtest::databaseUser();
        g.databasePassword = dbtest::databasePassword();
        qputenv("CORKHAVEN_MSGBOX", boxFile().toUtf8());
        m_dm = std::make_unique<TDM_Objet>();
        DM_Objet = m_dm.get();
    }
    void TearDown() override
    {
        DM_Objet = nullptr;
        m_dm.reset();
        qunsetenv("CORKHAVEN_MSGBOX");
        resetGlobals();
    }

    QString boxFile() const { return m_folder + QStringLiteral("boxes.txt"); }
    QString boxes() const { return QString::fromUtf8(test::readFile(boxFile())); }

    void exec(const QStringList& statements)
    {
        dbtest::Connection c(m_folder + QStringLiteral("cave.dat"));
        ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
        for (const QString& sql : statements)
            ASSERT_TRUE(c.exec(sql)) << sql.toStdString() << ": " << c.lastError().toStdString();
    }
    QVariant scalar(const QString& sql)
    {
        dbtest::Connection c(m_folder + QStringLiteral("cave.dat"));
        return c.scalar(sql);
    }
    int counter(const QString& name)
    {
        const QVariant v = scalar(QStringLiteral("SELECT cpt_valeur FROM p_compteur WHERE cpt_nom = '%1'").arg(name));
        return v.isValid() ? v.toInt() : -1;
    }

    // Wines 1 and 2 bought; wine 3 only drunk (an orphan with its exit);
    // friend 1 shared exit 1, friend 2 shared nothing; a place with a column
    // and slots of wine 3 (orphan), of wine 1 and an empty slot (-1).
    void addCellarWithOrphans()
    {
        exec({QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (1, 'Alpha')"),
              QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (2, 'Beta')"),
              QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (3, 'Gamma')"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (10, 1, 6)"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (11, 2, 6)"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (12, 99, 6)"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (20, 1, 1)"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (21, 3, 1)"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (1, 'Ann')"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (2, 'Bob')"),
              QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) VALUES (30, 1, 20, 1)"),
              QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) VALUES (31, 3, 21, 1)"),
              QStringLiteral("INSERT INTO emplacement (emp_idx, emp_nom) VALUES (1, 'Cave')"),
              QStringLiteral("INSERT INTO colonnes (col_num, col_code_emplacement) VALUES (5, 1)"),
              QStringLiteral("INSERT INTO colonnes (col_num, col_code_emplacement) VALUES (6, 77)"),
              QStringLiteral("INSERT INTO stock (stock_colonne, stock_x, stock_y) VALUES (6, 1, 1)"),
              QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (1, 5)"),
              QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (-1, 5)"),
              QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (3, 5)")});
    }

    QString m_folder;
    std::unique_ptr<TDM_Objet> m_dm;
};

TEST_F(IntegrityTest, UpgradesRebuildsCountersThenRemovesOrphans)
{
    const QString modelVersion = scalar(QStringLiteral("SELECT dbversion FROM p_param")).toString();
    addCellarWithOrphans();
    exec({QStringLiteral("UPDATE p_param SET dbversion = '0.1'"),
          QStringLiteral("DELETE FROM p_compteur"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('SORTIES', 2)")});

    const IntegrityReport report = CheckDatabaseIntegrity(true);

    EXPECT_TRUE(report.ok()) << report.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.upgradeRan);
    EXPECT_EQ(scalar(QStringLiteral("SELECT dbversion FROM p_param")).toString(), modelVersion);
    EXPECT_FALSE(m_dm->connected()) << "left as it was found";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    // Counters follow the keys as they were before the clean-up.
    EXPECT_EQ(counter(QStringLiteral("CAVE")), 3);
    EXPECT_EQ(counter(QStringLiteral("ENTREES")), 12);
    EXPECT_EQ(counter(QStringLiteral("SORTIES")), 21);
    EXPECT_EQ(counter(QStringLiteral("COLONNES")), 6);
    EXPECT_EQ(counter(QStringLiteral("CUVEES")), -1) << "no rows, no counter";

    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(vin_idx) FROM (SELECT vin_idx FROM vins ORDER BY 1)")).toString(),
              QStringLiteral("1,2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrees WHERE ent_code_vin = 99")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sorties")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins_amis")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(amis_idx) FROM amis")).toString(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(col_num) FROM colonnes")).toString(), QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(sv_code_vin) FROM (SELECT sv_code_vin FROM stock_vin ORDER BY 1)")).toString(),
              QStringLiteral("-1,1"));
}

TEST_F(IntegrityTest, NotSilentReportsSuccess)
{
    EXPECT_TRUE(CheckDatabaseIntegrity(false).ok());
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("CheckDatabaseIntegrityOK\t"))) << boxes().toStdString();
}

TEST_F(IntegrityTest, FailedCleanUpDeletesNothingAndIsReportedEvenWhenSilent)
{
    addCellarWithOrphans();
    exec({QStringLiteral("CREATE EXCEPTION E_NO_DELETE 'no delete'"),
          QStringLiteral("CREATE TRIGGER T_NO_DELETE FOR sorties BEFORE DELETE AS BEGIN EXCEPTION E_NO_DELETE; END")});

    const IntegrityReport report = CheckDatabaseIntegrity(true);

    EXPECT_FALSE(report.ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins")).toInt(), 3) << "the wine delete was rolled back";
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("CheckDatabaseIntegrityError\t"))) << boxes().toStdString();
}

TEST_F(IntegrityTest, CountersFollowTheirTables)
{
    exec({QStringLiteral("INSERT INTO cuvees (cuv_idx, cuv_nom) VALUES (4, 'A')"),
          QStringLiteral("INSERT INTO cuvees (cuv_idx, cuv_nom) VALUES (9, 'B')"),
          QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom IN ('CUVEES', 'ADRESSES')"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('CUVEES', 50)"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('ADRESSES', 7)")});
    m_dm->ConnectDatabase();

    EXPECT_TRUE(ResetAllCounters(*m_dm).isEmpty());

    EXPECT_EQ(counter(QStringLiteral("CUVEES")), 9);
    // A table emptied by the user loses its counter: its next key is 1.
    EXPECT_EQ(counter(QStringLiteral("ADRESSES")), -1);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("ADRESSES")).value(), 1);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CUVEES")).value(), 10);
}

TEST_F(IntegrityTest, WineCounterStaysAboveTheSampleWines)
{
    // Sample wines 1 to 12, of which only 5 is left.
    exec({QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 12"),
          QStringLiteral("INSERT INTO vins (vin_idx) VALUES (5)"),
          QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin) VALUES (1, 5)")});
    m_dm->ConnectDatabase();

    EXPECT_TRUE(ResetAllCounters(*m_dm).isEmpty());

    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CAVE")).value(), 13);
}

TEST_F(IntegrityTest, UnreadableMaximumLeavesTheCounterAlone)
{
    exec({QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom = 'CUVEES'"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('CUVEES', 40)")});
    m_dm->ConnectDatabase();

    const DataResult<int> reset = ResetCounter(
        *m_dm, {QStringLiteral("cuv_idx"), QStringLiteral("no_such_table"), QStringLiteral("CUVEES")});

    EXPECT_FALSE(reset.ok());
    EXPECT_EQ(counter(QStringLiteral("CUVEES")), 40);
}

TEST_F(IntegrityTest, UnreadableSampleMaximumLeavesTheWineCounterAlone)
{
    exec({QStringLiteral("INSERT INTO vins (vin_idx) VALUES (30)"),
          QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom = 'CAVE'"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('CAVE', 30)"),
          QStringLiteral("ALTER TABLE p_param DROP vin_demo_maxidx")});
    m_dm->ConnectDatabase();

    const QStringList errors = ResetAllCounters(*m_dm);

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("CAVE"))) << errors.first().toStdString();
    EXPECT_EQ(counter(QStringLiteral("CAVE")), 30);
}

} // namespace
} // namespace cave::integrity
