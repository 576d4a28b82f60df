// The integrity check on real database files: upgrade, counters, orphans,
// and the guard that keeps new wine keys above the sample wines.
#include "CounterRebuild.h"
#include "DatabaseIntegrity.h"
#include "IntegrityFixture.h"
#include "OrphanCleanup.h"

namespace cave::integrity {
namespace {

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
