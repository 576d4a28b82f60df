// Sample removal, stock recalculation and automatic stars on real database
// files.
#include "AutoStars.h"
#include "IntegrityFixture.h"
#include "SampleData.h"
#include "StockRecalc.h"
#include "TDM_Main.h"

namespace cave::integrity {
namespace {

// Adds sample wines and user wines whose child rows carry overlapping key ranges, to show that
// removal goes by the wine column and not by the child's own key.
class SampleRemovalTest : public IntegrityTest {
  protected:
    // Sample wines 1 and 12 (VIN_DEMO_MAXIDX 12) and the user's wines 13 and 20,
    // each with a note, a share, a grape, a medal, a purchase and an exit; the
    // user's purchase and exit carry low keys, below the samples' own.
    void addRows()
    {
        QStringList sql{QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 12")};
        // Sample wines 1 and 12 use row keys 100 and 101; user wines 13 and 20 use 1 and 8, that
        // is wine minus 12.
        int row = 100;
        for (const int wine : {1, 12, 13, 20}) {
            const QString w = QString::number(wine);
            const QString r = QString::number(wine > 12 ? wine - 12 : row++);
            sql << QStringLiteral("INSERT INTO vins (vin_idx) VALUES (%1)").arg(w)
                << QStringLiteral("INSERT INTO vins_notes (vnot_idx, vnot_code_vin) VALUES (%1, %2)").arg(r, w)
                << QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin) VALUES (%1, %2)").arg(r, w)
                << QStringLiteral("INSERT INTO vins_cepages (vce_idx, vce_code_vin) VALUES (%1, %2)").arg(r, w)
                << QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (%1, %2, 6)").arg(r, w)
                << QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (%1, %2, 1)").arg(r, w);
            // Only the samples get medals, so VINS_MEDAILLES ends empty and its counter row
            // disappears.
            if (wine <= 12)
                sql << QStringLiteral("INSERT INTO vins_medailles (vme_idx, vme_code_vin) VALUES (%1, %2)").arg(r, w);
        }
        exec(sql);
    }
    QString keys(const QString& column, const QString& table)
    {
        return scalar(QStringLiteral("SELECT LIST(%1) FROM (SELECT %1 FROM %2 ORDER BY 1)").arg(column, table))
            .toString();
    }
};

TEST_F(SampleRemovalTest, RemovesOnlySampleWinesAndKeepsCountersAboveTheKeysLeft)
{
    addRows();
    EXPECT_TRUE(m_dm->ConnectDatabase());

    const Result<int> removed = DeleteSampleData(*m_dm);

    ASSERT_TRUE(removed.ok()) << removed.error().toStdString();
    // The answer is the removed maximum, 12, not a count of rows.
    EXPECT_EQ(removed.value(), 12);
    EXPECT_EQ(keys(QStringLiteral("vin_idx"), QStringLiteral("vins")), QStringLiteral("13,20"));
    for (const auto& [table, column] : {std::pair{"vins_notes", "vnot_code_vin"},
                                        {"vins_amis", "vam_code_vin"},
                                        {"vins_cepages", "vce_code_vin"},
                                        {"entrees", "ent_code_vin"},
                                        {"sorties", "sor_code_vin"}})
        EXPECT_EQ(keys(QLatin1String(column), QLatin1String(table)), QStringLiteral("13,20")) << table;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins_medailles")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT vin_demo_maxidx FROM p_param")).toInt(), 0);
    EXPECT_FALSE(m_dm->inTransaction());

    // The next keys follow the user's rows; a table left empty starts at 1.
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CAVE")).value(), 21);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("ENTREES")).value(), 9);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("VINS_NOTES")).value(), 9);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("VINS_MEDAILLES")).value(), 1);

    // Nothing left to remove.
    const Result<int> again = DeleteSampleData(*m_dm);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), 0);
    EXPECT_EQ(keys(QStringLiteral("vin_idx"), QStringLiteral("vins")), QStringLiteral("13,20"));
}

TEST_F(SampleRemovalTest, FailureChangesNothing)
{
    addRows();
    // The trigger fails the VINS delete, which is the last table, after every child delete has
    // run; the rollback must also keep the counters and the maximum.
    exec({QStringLiteral("CREATE EXCEPTION E_NO_DELETE 'no delete'"),
          QStringLiteral("CREATE TRIGGER T_NO_DELETE FOR vins BEFORE DELETE AS BEGIN EXCEPTION E_NO_DELETE; END")});
    const int wineCounter = counter(QStringLiteral("CAVE"));
    EXPECT_TRUE(m_dm->ConnectDatabase());

    EXPECT_FALSE(DeleteSampleData(*m_dm).ok());

    EXPECT_EQ(keys(QStringLiteral("vin_idx"), QStringLiteral("vins")), QStringLiteral("1,12,13,20"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrees")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT vin_demo_maxidx FROM p_param")).toInt(), 12);
    EXPECT_EQ(counter(QStringLiteral("CAVE")), wineCounter);
}

using StockRecalcTest = IntegrityTest;

TEST_F(StockRecalcTest, RecomputesEveryWineAndSkipsFailures)
{
    // The stored quantity 99 is wrong on purpose. Wine 1 has 6 in and 2 out, so it should hold 4;
    // wine 2 has 3 in, so it should hold 3. Wine 2 is inserted first, and the key list is still
    // sorted.
    exec({QStringLiteral("INSERT INTO vins (vin_idx, vin_qte) VALUES (2, 99)"),
          QStringLiteral("INSERT INTO vins (vin_idx, vin_qte) VALUES (1, 99)"),
          QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (1, 1, 6)"),
          QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (2, 2, 3)"),
          QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (1, 1, 2)")});
    EXPECT_TRUE(m_dm->ConnectDatabase());
    maindata::TDM_Main data;

    const Result<QList<int>> keys = wineKeys(*m_dm);
    ASSERT_TRUE(keys.ok());
    EXPECT_EQ(keys.value(), (QList<int>{1, 2}));
    int steps = 0;
    // Key 404 does not exist, so it is the one failure, and step still runs for it, giving three
    // calls.
    EXPECT_EQ(RecalcStocks(data, keys.value() + QList<int>{404}, [&] { ++steps; }), 1) << "the unknown wine";

    EXPECT_EQ(steps, 3);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LIST(vin_qte) FROM (SELECT vin_qte FROM vins ORDER BY vin_idx)")).toString(),
        QStringLiteral("4,3"));
}

class AutoStarsTest : public IntegrityTest {
  protected:
    // The chart scores red Bordeaux 2005; the four matching wines differ only in the mark of who
    // set their stars: NULL, 'N', 'O' and 'X'.
    void SetUp() override
    {
        IntegrityTest::SetUp();
        writeBordeauxChart();
        // Four such wines; the marks of who set the stars differ.
        QStringList sql;
        const char* const marks[] = {"NULL", "'N'", "'O'", "'X'"};
        for (int wine = 1; wine <= 4; ++wine)
            sql << QStringLiteral("INSERT INTO vins (vin_idx, vin_code_region, vin_code_type_alcool, vin_millesime, "
                                  "vin_note_etoiles, vin_maj_etoiles) VALUES (%1, 3, 1, 2005, 1, %2)")
                       .arg(wine)
                       .arg(QLatin1String(marks[wine - 1]));
        exec(sql);
    }
    QString stars()
    {
        return scalar(QStringLiteral("SELECT LIST(s) FROM (SELECT vin_note_etoiles s FROM vins ORDER BY vin_idx)"))
            .toString();
    }
    maindata::TDM_Main m_data;
};

TEST_F(AutoStarsTest, OnlyUnsetScoresUnlessAllAreAsked)
{
    const int chart = m_data.VintageStars(3, 1, 2005);
    ASSERT_EQ(chart, 4);
    const QString c = QString::number(chart);
    // Without all, only wines 1 and 2, marked NULL and 'N', take the chart's stars, and 'O' and
    // 'X' keep 1; with all, every wine does.
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        // Stars are reset and the grid reloaded, so each pass starts from the same rows.
        exec({QStringLiteral("UPDATE vins SET vin_note_etoiles = 1")});
        ASSERT_TRUE(m_data.LoadCellar(false, false).ok());
        int steps = 0;

        const Result<int> scored = AutoStarsAll(m_data, *m_dm, all, [&] { ++steps; });

        ASSERT_TRUE(scored.ok()) << scored.error().toStdString();
        EXPECT_EQ(scored.value(), all ? 4 : 2);
        // The step callback runs for every wine, including those left unscored.
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(stars(),
                  all ? QStringList(4, c).join(QLatin1Char(',')) : c + QLatin1Char(',') + c + QStringLiteral(",1,1"));
        m_data.MD_Cave.first();
        EXPECT_EQ(m_data.MD_Cave.asInteger(QStringLiteral("VIN_NOTE_ETOILES")), chart) << "the grid's row too";
        EXPECT_FALSE(m_dm->inTransaction());
    }
}

// The chart sets stars only where it knows the vintage and the user lets it.
TEST_F(AutoStarsTest, UnknownVintagesAndTheUsersStarsAreKept)
{
    struct Wine {
        int region, year;
        const char* setBy;
        const char* what;
    };
    // Only region 3 in 2005 has a chart row, so wines of region 9 and of years 2015 and 1980 keep
    // their stars in every pass.
    const Wine wines[] = {
        {3, 2005, "NULL", "charted year, stars not set by the user"},
        {3, 2005, "'O'", "charted year, stars set by the user"},
        {9, 2005, "NULL", "no chart row, stars not set by the user"},
        {9, 2005, "'O'", "no chart row, stars set by the user"},
        {3, 2015, "'N'", "year after the chart, stars not set by the user"},
        {3, 2015, "'O'", "year after the chart, stars set by the user"},
        {3, 1980, "NULL", "year before the chart, stars not set by the user"},
    };
    for (const bool answerYes : {false, true}) {
        SCOPED_TRACE(answerYes ? "answer Yes" : "answer No");
        QStringList sql{QStringLiteral("DELETE FROM vins")};
        for (int i = 0; i < int(std::size(wines)); ++i)
            sql << QStringLiteral("INSERT INTO vins (vin_idx, vin_code_region, vin_code_type_alcool, vin_millesime, "
                                  "vin_note_etoiles, vin_maj_etoiles) VALUES (%1, %2, 1, %3, 1, %4)")
                       .arg(i + 1)
                       .arg(wines[i].region)
                       .arg(wines[i].year)
                       .arg(QLatin1String(wines[i].setBy));
        exec(sql);
        ASSERT_TRUE(m_data.LoadCellar(false, false).ok());

        ASSERT_TRUE(AutoStarsAll(m_data, *m_dm, answerYes, {}).ok());

        for (int i = 0; i < int(std::size(wines)); ++i) {
            const Wine& w = wines[i];
            const bool charted = w.region == 3 && w.year == 2005;
            const bool userSet = QLatin1String(w.setBy) == QLatin1String("'O'");
            // Example: the second wine, charted and marked 'O', gets 4 only when the answer is
            // Yes, otherwise it keeps 1.
            const int expected = charted && (answerYes || !userSet) ? 4 : 1;
            EXPECT_EQ(scalar(QStringLiteral("SELECT vin_note_etoiles FROM vins WHERE vin_idx = %1").arg(i + 1)).toInt(),
                      expected)
                << w.what;
        }
    }
}

TEST_F(AutoStarsTest, FailureStoresNothing)
{
    ASSERT_TRUE(m_data.LoadCellar(false, false).ok());
    // Wine 1 is updated before the trigger fails wine 2, so its update can only disappear through
    // the rollback.
    exec({QStringLiteral("CREATE EXCEPTION E_NO_UPDATE 'no update'"),
          QStringLiteral("CREATE TRIGGER T_NO_UPDATE FOR vins BEFORE UPDATE AS BEGIN "
                         "IF (NEW.vin_idx = 2) THEN EXCEPTION E_NO_UPDATE; END")});

    EXPECT_FALSE(AutoStarsAll(m_data, *m_dm, true, {}).ok());

    EXPECT_EQ(stars(), QStringLiteral("1,1,1,1"));
    EXPECT_FALSE(m_dm->inTransaction());
    // The grid shows what is stored: wine 1, scored before the failure, keeps its star too.
    ASSERT_TRUE(m_data.MD_Cave.locate({QStringLiteral("VIN_IDX")}, {1}));
    EXPECT_EQ(m_data.MD_Cave.value(QStringLiteral("VIN_NOTE_ETOILES")).toInt(), 1);
}

} // namespace
} // namespace cave::integrity
