// One transaction rule for every helper that reads, calls a stored procedure
// or writes: inside the caller's open work it joins that work and ends
// nothing; the caller's rollback then takes back the caller's row and
// whatever the helper wrote.
#include "AutoStars.h"
#include "CounterRebuild.h"
#include "DM_Winesheet.h"
#include "IntegrityFixture.h"
#include "SampleData.h"
#include "ScriptRunner.h"
#include "SelectRows.h"
#include "TDM_Main.h"
#include "TF_Vin.h"
#include "TransactionGuard.h"

#include <functional>

namespace cave::integrity {
namespace {

class TransactionRuleTest : public IntegrityTest {
  protected:
    void SetUp() override
    {
        IntegrityTest::SetUp();
        writeBordeauxChart();
        // Wine 1, a sample wine, bought and drunk; wine 2 a user's red Bordeaux of 2005 with stars to set.
        exec({QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 1"),
              QStringLiteral("INSERT INTO vins (vin_idx, vin_qte) VALUES (1, 0)"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (1, 1, 6)"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (1, 1, 2)"),
              QStringLiteral("INSERT INTO vins (vin_idx, vin_code_region, vin_code_type_alcool, vin_millesime, "
                             "vin_note_etoiles) VALUES (2, 3, 1, 2005, 1)"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (2, 2, 6)")});
        ASSERT_TRUE(m_data.LoadCellar(false, false).ok());
        ASSERT_TRUE(m_dm->ConnectDatabase());
    }
    // What the file holds, read on a connection of its own.
    int count(const char* where) { return scalar(QLatin1String(where)).toInt(); }

    maindata::TDM_Main m_data;
};

TEST_F(TransactionRuleTest, EveryHelperJoinsTheCallersWorkAndEndsNothing)
{
    const auto winesheet = [&](const std::function<void(winesheet::TDM_Winesheet&)>& call) {
        return [this, call] {
            winesheet::TDM_Winesheet sheet(*m_dm);
            call(sheet);
        };
    };
    struct Case {
        const char* helper;
        std::function<void()> call;
        const char* helperWrote; // a count that the helper's own write makes 1; null when it reads only
    };
    const Case cases[] = {
        {"stock::selectRows",
         [&] { EXPECT_TRUE(stock::selectRows(*m_dm, QStringLiteral("SELECT vin_idx FROM vins")).ok()); }, nullptr},
        {"TDM_Main::CalcStock",
         [&] {
             int stock = 0, exits = 0, entries = 0;
             EXPECT_TRUE(m_data.CalcStock(1, stock, exits, entries));
             EXPECT_EQ(stock, 4);
         },
         "SELECT COUNT(*) FROM vins WHERE vin_idx = 1 AND vin_qte = 4"},
        {"DM_Winesheet::CalculateStock", winesheet([](auto& sheet) { EXPECT_TRUE(sheet.CalculateStock(1)); }),
         "SELECT COUNT(*) FROM vins WHERE vin_idx = 1 AND vin_qte = 4"},
        {"DM_Winesheet::runReturnProcedure (an exit deleted)",
         winesheet([](auto& sheet) { EXPECT_TRUE(sheet.DeleteExit(1)); }),
         "SELECT COUNT(*) FROM rdb$database WHERE NOT EXISTS (SELECT 1 FROM sorties WHERE sor_idx = 1)"},
        {"TF_Vin (its custom captions)", winesheet([](auto& sheet) {
             winesheet::WineRecordState state;
             winesheet::TF_Vin form(sheet, state);
         }),
         nullptr},
        {"AutoStarsAll", [&] { EXPECT_EQ(AutoStarsAll(m_data, *m_dm, true, {}).value(), 1); },
         "SELECT COUNT(*) FROM vins WHERE vin_idx = 2 AND vin_note_etoiles = 4"},
        {"runScript",
         [&] {
             EXPECT_TRUE(runScript(*m_dm, {{QStringLiteral("INSERT INTO amis (amis_idx) VALUES (77)"), {}}}).ok());
         },
         "SELECT COUNT(*) FROM amis WHERE amis_idx = 77"},
        {"DeleteSampleData", [&] { EXPECT_EQ(DeleteSampleData(*m_dm).value(), 1); },
         "SELECT COUNT(*) FROM rdb$database WHERE NOT EXISTS (SELECT 1 FROM vins WHERE vin_idx = 1)"},
        {"ResetCounter", [&] { EXPECT_EQ(ResetCounter(*m_dm, counterList().first(), 500).value(), 500); },
         "SELECT COUNT(*) FROM p_compteur WHERE cpt_valeur = 500"},
    };
    const QString probe = QStringLiteral("SELECT COUNT(*) FROM amis WHERE amis_idx = 900");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helper);
        TransactionGuard guard(*m_dm);
        ASSERT_TRUE(guard.exec(QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (900, 'Probe')")));

        c.call();

        EXPECT_TRUE(m_dm->guarded()) << "the helper ended the caller's transaction";
        EXPECT_EQ(m_dm->ScalarInt(probe).value(), 1) << "the caller's row is still in its work";
        if (c.helperWrote) {
            EXPECT_EQ(m_dm->ScalarInt(QLatin1String(c.helperWrote)).value(), 1) << "the helper wrote in that work";
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM amis WHERE amis_idx = 900"), 0) << "nothing committed yet";
        guard.rollback();
        EXPECT_EQ(count("SELECT COUNT(*) FROM amis WHERE amis_idx = 900"), 0);
        if (c.helperWrote) {
            EXPECT_EQ(count(c.helperWrote), 0) << "the helper's write went with the rollback";
        }
        EXPECT_FALSE(m_dm->inTransaction());
    }
}

} // namespace
} // namespace cave::integrity
