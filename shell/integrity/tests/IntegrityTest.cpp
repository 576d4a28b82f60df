// The integrity check on real database files: upgrade, counters, orphans,
// and the guard that keeps new wine keys above the sample wines.
#include "CounterRebuild.h"
#include "DatabaseIntegrity.h"
#include "IntegrityFixture.h"
#include "OrphanCleanup.h"

#include <QFile>

namespace cave::integrity {
namespace {

// Version '0.1' forces the upgrade. The counters are emptied except SORTIES at 2, below the real
// exit key 21, so the rebuild has to raise it.
TEST_F(IntegrityTest, UpgradesRebuildsCountersThenRemovesOrphans)
{
    const QString modelVersion = scalar(QStringLiteral("SELECT dbversion FROM p_param")).toString();
    addCellarWithOrphans();
    exec({QStringLiteral("UPDATE p_param SET dbversion = '0.1'"), QStringLiteral("DELETE FROM p_compteur"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('SORTIES', 2)")});
    // The file identity taken now shows afterwards whether the upgrade replaced the file or
    // upgraded it in place.
    const quint64 file = cave::test::fileIdentity(globals().databasePath());

    // Silent and with no module given, so the shared module is used; the fixture leaves it
    // disconnected.
    const IntegrityReport report = CheckDatabaseIntegrity(true);

    EXPECT_TRUE(report.ok()) << report.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.upgradeRan);
    EXPECT_NE(cave::test::fileIdentity(globals().databasePath()), file) << "a connection was open: upgraded in place";
    EXPECT_EQ(scalar(QStringLiteral("SELECT dbversion FROM p_param")).toString(), modelVersion);
    EXPECT_FALSE(m_dm->connected()) << "left as it was found";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    // Counters follow the keys as they were before the clean-up.
    EXPECT_EQ(counter(QStringLiteral("CAVE")), 3);
    EXPECT_EQ(counter(QStringLiteral("ENTREES")), 12);
    EXPECT_EQ(counter(QStringLiteral("SORTIES")), 21);
    EXPECT_EQ(counter(QStringLiteral("COLONNES")), 6);
    EXPECT_EQ(counter(QStringLiteral("CUVEES")), -1) << "no rows, no counter";

    // Wine 3 had no purchase, so it went, and with it exit 21, share 31 and the slot of wine 3.
    // Friend 2 had no share. Column 6 pointed at a missing place, so its stock row went too. The
    // empty slot -1 stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(vin_idx) FROM (SELECT vin_idx FROM vins ORDER BY 1)")).toString(),
              QStringLiteral("1,2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrees WHERE ent_code_vin = 99")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sorties")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins_amis")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(amis_idx) FROM amis")).toString(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(col_num) FROM colonnes")).toString(), QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(sv_code_vin) FROM (SELECT sv_code_vin FROM stock_vin ORDER BY 1)"))
                  .toString(),
              QStringLiteral("-1,1"));
}

// The clean-up removes the rows the plain "NOT IN" statements remove, also
// with NULL keys on either side and with empty parent tables.
TEST_F(IntegrityTest, CleanUpMatchesNotInAlsoWithNulls)
{
    // The plain NOT IN statements, in the same order as the clean-up, serve as the reference
    // result.
    const QStringList notIn{
        QStringLiteral("DELETE FROM vins WHERE vin_idx NOT IN (select distinct ent_code_vin FROM entrees)"),
        QStringLiteral("DELETE FROM entrees WHERE ent_code_vin NOT IN (select vin_idx FROM vins)"),
        QStringLiteral("DELETE FROM sorties WHERE sor_code_vin NOT IN (select vin_idx FROM vins)"),
        QStringLiteral("DELETE FROM vins_amis WHERE vam_sortie_idx NOT IN (select sor_idx FROM sorties)"),
        QStringLiteral("DELETE FROM amis WHERE amis_idx NOT IN (select vam_code_ami FROM vins_amis)"),
        QStringLiteral("DELETE FROM COLONNES WHERE COL_CODE_EMPLACEMENT NOT IN (SELECT EMP_IDX FROM EMPLACEMENT)"),
        QStringLiteral("DELETE FROM STOCK WHERE STOCK_COLONNE NOT IN (SELECT COL_NUM FROM COLONNES)"),
        QStringLiteral("DELETE FROM STOCK_VIN WHERE SV_COLONNE NOT IN (SELECT COL_NUM FROM COLONNES)"),
        QStringLiteral(
            "DELETE FROM stock_vin WHERE (sv_code_vin <> -1) AND sv_code_vin NOT IN (select vin_idx FROM vins)")};
    // Each entry is "table:columns"; snapshot prints every row of the table from those columns.
    const QStringList tables{QStringLiteral("vins:vin_idx"),
                             QStringLiteral("entrees:ent_idx,ent_code_vin"),
                             QStringLiteral("sorties:sor_idx,sor_code_vin"),
                             QStringLiteral("vins_amis:vam_idx,vam_sortie_idx,vam_code_ami"),
                             QStringLiteral("amis:amis_idx"),
                             QStringLiteral("colonnes:col_num,col_code_emplacement"),
                             QStringLiteral("stock:stock_colonne,stock_x"),
                             QStringLiteral("stock_vin:sv_code_vin,sv_colonne")};
    // NULL keys on the child side, which turn NOT IN into unknown for the parents those children
    // point to.
    const QStringList withNulls{
        QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin) VALUES (13, NULL)"),
        QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin) VALUES (22, NULL)"),
        QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_sortie_idx, vam_code_ami) VALUES (32, NULL, NULL)"),
        QStringLiteral("INSERT INTO colonnes (col_num, col_code_emplacement) VALUES (7, NULL)"),
        QStringLiteral("INSERT INTO stock (stock_colonne, stock_x) VALUES (NULL, 2)"),
        QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (NULL, 5)"),
        QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (1, NULL)")};
    // Emptying the parents makes NOT IN over an empty set true, so rows with NULL keys must be
    // deleted too; emptying vins_amis leaves every friend without a share.
    const QStringList emptyParents{QStringLiteral("DELETE FROM vins"), QStringLiteral("DELETE FROM sorties"),
                                   QStringLiteral("DELETE FROM emplacement"), QStringLiteral("DELETE FROM colonnes"),
                                   QStringLiteral("DELETE FROM vins_amis")};
    const struct {
        const char* name;
        QStringList extra;
    } cases[] = {{"orphans", {}}, {"null keys", withNulls}, {"empty parents", withNulls + emptyParents}};
    const QString reference = m_folder + QStringLiteral("reference.dat");
    // Builds one string per database, with rows sorted, columns joined by "/", tables by " | " and
    // NULL written as "null", so a mismatch prints both sides.
    const auto snapshot = [&tables](const QString& path) {
        dbtest::Connection c(path);
        QStringList rows;
        for (const QString& t : tables) {
            QStringList columns = t.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
            for (QString& column : columns)
                column = QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(12)), 'null')").arg(column);
            rows << c.scalar(QStringLiteral("SELECT LIST(r, ' ') FROM (SELECT %1 AS r FROM %2 ORDER BY 1)")
                                 .arg(columns.join(QStringLiteral(" || '/' || ")), t.section(QLatin1Char(':'), 0, 0)))
                        .toString();
        }
        return rows.join(QStringLiteral(" | ")).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh copy of the model; the module is disconnected first so
        // the file can be replaced.
        EXPECT_TRUE(m_dm->DisconnectDatabase());
        QFile::remove(m_folder + QStringLiteral("cave.dat"));
        QFile::remove(reference);
        ASSERT_TRUE(test::copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("cave.dat")));
        addCellarWithOrphans();
        exec(c.extra);
        // The reference is copied before any deletion, so both files start from the same rows.
        ASSERT_TRUE(test::copyFile(m_folder + QStringLiteral("cave.dat"), reference));
        {
            dbtest::Connection ref(reference);
            for (const QString& sql : notIn)
                ASSERT_TRUE(ref.exec(sql)) << ref.lastError().toStdString();
        }
        EXPECT_TRUE(m_dm->ConnectDatabase());

        ASSERT_TRUE(DeleteOrphans(*m_dm).ok());

        EXPECT_EQ(snapshot(m_folder + QStringLiteral("cave.dat")), snapshot(reference));
    }
}

// The untouched model database passes, and not being silent, the check writes the OK box, recorded
// as its name followed by a tab.
TEST_F(IntegrityTest, NotSilentReportsSuccess)
{
    EXPECT_TRUE(CheckDatabaseIntegrity(false).ok());
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("CheckDatabaseIntegrityOK\t"))) << boxes().toStdString();
}

TEST_F(IntegrityTest, FailedCleanUpDeletesNothingAndIsReportedEvenWhenSilent)
{
    addCellarWithOrphans();
    // The trigger fails the exit delete, the third statement, after the wine delete has already
    // run, so only a full rollback keeps three wines.
    exec({QStringLiteral("CREATE EXCEPTION E_NO_DELETE 'no delete'"),
          QStringLiteral("CREATE TRIGGER T_NO_DELETE FOR sorties BEFORE DELETE AS BEGIN EXCEPTION E_NO_DELETE; END")});

    const IntegrityReport report = CheckDatabaseIntegrity(true);

    EXPECT_FALSE(report.ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins")).toInt(), 3) << "the wine delete was rolled back";
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("CheckDatabaseIntegrityError\t"))) << boxes().toStdString();
}

TEST_F(IntegrityTest, CountersFollowTheirTables)
{
    // CUVEES at 50, above the highest key 9, must come down to 9; ADRESSES at 7 with an empty
    // table must lose its row.
    exec({QStringLiteral("INSERT INTO cuvees (cuv_idx, cuv_nom) VALUES (4, 'A')"),
          QStringLiteral("INSERT INTO cuvees (cuv_idx, cuv_nom) VALUES (9, 'B')"),
          QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom IN ('CUVEES', 'ADRESSES')"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('CUVEES', 50)"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('ADRESSES', 7)")});
    EXPECT_TRUE(m_dm->ConnectDatabase());

    EXPECT_TRUE(ResetAllCounters(*m_dm).isEmpty());

    EXPECT_EQ(counter(QStringLiteral("CUVEES")), 9);
    // A table emptied by the user loses its counter: its next key is 1.
    EXPECT_EQ(counter(QStringLiteral("ADRESSES")), -1);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("ADRESSES")).value(), 1);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CUVEES")).value(), 10);
}

// The highest key left is 5, yet the wine counter stays at the sample maximum 12, so a new wine
// cannot reuse a sample key.
TEST_F(IntegrityTest, WineCounterStaysAboveTheSampleWines)
{
    // Sample wines 1 to 12, of which only 5 is left.
    exec({QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 12"),
          QStringLiteral("INSERT INTO vins (vin_idx) VALUES (5)"),
          QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin) VALUES (1, 5)")});
    EXPECT_TRUE(m_dm->ConnectDatabase());

    EXPECT_TRUE(ResetAllCounters(*m_dm).isEmpty());

    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CAVE")).value(), 13);
}

// A missing table makes the maximum unreadable, so the counter is not written and keeps 40.
TEST_F(IntegrityTest, UnreadableMaximumLeavesTheCounterAlone)
{
    exec({QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom = 'CUVEES'"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('CUVEES', 40)")});
    EXPECT_TRUE(m_dm->ConnectDatabase());

    const Result<int> reset =
        ResetCounter(*m_dm, {QStringLiteral("cuv_idx"), QStringLiteral("no_such_table"), QStringLiteral("CUVEES")});

    EXPECT_FALSE(reset.ok());
    EXPECT_EQ(counter(QStringLiteral("CUVEES")), 40);
}

// Dropping the sample-maximum column makes only the wine counter fail; its error names CAVE, it
// keeps 30, and the others are still reset.
TEST_F(IntegrityTest, UnreadableSampleMaximumLeavesTheWineCounterAlone)
{
    exec({QStringLiteral("INSERT INTO vins (vin_idx) VALUES (30)"),
          QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom = 'CAVE'"),
          QStringLiteral("INSERT INTO p_compteur VALUES ('CAVE', 30)"),
          QStringLiteral("ALTER TABLE p_param DROP vin_demo_maxidx")});
    EXPECT_TRUE(m_dm->ConnectDatabase());

    const QStringList errors = ResetAllCounters(*m_dm);

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("CAVE"))) << errors.first().toStdString();
    EXPECT_EQ(counter(QStringLiteral("CAVE")), 30);
}

} // namespace
} // namespace cave::integrity
