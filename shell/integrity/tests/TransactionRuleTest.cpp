// One transaction rule for every helper that reads, calls a stored procedure
// or writes: inside the caller's open work it joins that work and ends
// nothing; the caller's rollback then takes back the caller's row and
// whatever the helper wrote.
#include "AutoStars.h"
#include "CounterRebuild.h"
#include "DM_Winesheet.h"
#include "IntegrityFixture.h"
#include "MemData.h"
#include "SampleData.h"
#include "ScriptRunner.h"
#include "SelectRows.h"
#include "TDM_Main.h"
#include "TF_Vin.h"
#include "TransactionGuard.h"

#include <functional>

namespace cave::integrity {
namespace {

// Fixture that seeds two wines and leaves the shared module connected, so every helper starts from
// the same rows and an open connection.
class TransactionRuleTest : public IntegrityTest {
  protected:
    // The order matters: LoadCellar disconnects the module when it returns, so it runs before the
    // reconnect at the end.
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
        // Fills m_data.MD_Cave with both wines before any case runs; the cases that take m_data
        // use this list.
        ASSERT_TRUE(m_data.LoadCellar(false, false).ok());
        // Reconnects after LoadCellar's own disconnect, so the helpers meet a connected module.
        ASSERT_TRUE(m_dm->ConnectDatabase());
    }
    // What the file holds, read on a connection of its own.
    int count(const char* where) { return scalar(QLatin1String(where)).toInt(); }

    // Reaches the module through the global DM_Objet, not through m_dm.
    maindata::TDM_Main m_data;
};

// Each case runs inside a guard that owns the transaction and has already written probe row 900,
// so any commit or rollback made by a helper would show in the checks below.
TEST_F(TransactionRuleTest, EveryHelperJoinsTheCallersWorkAndEndsNothing)
{
    // Builds the sheet inside the returned call, so its construction and destruction also happen
    // within the caller's open work, not before the guard opens.
    const auto winesheet = [&](const std::function<void(winesheet::TDM_Winesheet&)>& call) {
        return [this, call] {
            winesheet::TDM_Winesheet sheet(*m_dm);
            call(sheet);
        };
    };
    // One helper under test: its name for the trace, the call, and an optional count that proves
    // its write.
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
             // Wine 1 has 6 bottles in and 2 out, so the procedure gives 6 - 2 = 4. It stores 4 in
             // vin_qte, which was 0, and that turns the case's count from 0 to 1.
             int stock = 0, exits = 0, entries = 0;
             EXPECT_TRUE(m_data.CalcStock(1, stock, exits, entries));
             EXPECT_EQ(stock, 4);
         },
         "SELECT COUNT(*) FROM vins WHERE vin_idx = 1 AND vin_qte = 4"},
        {"DM_Winesheet::CalculateStock", winesheet([](auto& sheet) { EXPECT_TRUE(sheet.CalculateStock(1)); }),
         "SELECT COUNT(*) FROM vins WHERE vin_idx = 1 AND vin_qte = 4"},
        {"DM_Winesheet::runReturnProcedure (an exit deleted)",
         winesheet([](auto& sheet) { EXPECT_TRUE(sheet.DeleteExit(1).ok()); }),
         "SELECT COUNT(*) FROM rdb$database WHERE NOT EXISTS (SELECT 1 FROM sorties WHERE sor_idx = 1)"},
        {"TF_Vin (its custom captions)", winesheet([](auto& sheet) {
             // Only building the form is tested; no write is checked for it.
             winesheet::WineRecordState state;
             winesheet::TF_Vin form(sheet, state);
         }),
         nullptr},
        {"AutoStarsAll", [&] { EXPECT_EQ(AutoStarsAll(m_data, *m_dm, true, {}).value(), 1); },
         "SELECT COUNT(*) FROM vins WHERE vin_idx = 2 AND vin_note_etoiles = 4"},
        {"runScript",
         [&] {
             // Runs a one-statement script that adds friend 77, which the case's count then finds.
             EXPECT_TRUE(runScript(*m_dm, {{QStringLiteral("INSERT INTO amis (amis_idx) VALUES (77)"), {}}}).ok());
         },
         "SELECT COUNT(*) FROM amis WHERE amis_idx = 77"},
        {"DeleteSampleData", [&] { EXPECT_EQ(DeleteSampleData(*m_dm).value(), 1); },
         "SELECT COUNT(*) FROM rdb$database WHERE NOT EXISTS (SELECT 1 FROM vins WHERE vin_idx = 1)"},
        {"ResetCounter", [&] { EXPECT_EQ(ResetCounter(*m_dm, counterList().first(), 500).value(), 500); },
         "SELECT COUNT(*) FROM p_compteur WHERE cpt_valeur = 500"},
    };
    // Read through m_dm's own connection, so it sees the uncommitted row; count() below reads on a
    // separate connection and does not.
    const QString probe = QStringLiteral("SELECT COUNT(*) FROM amis WHERE amis_idx = 900");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helper);
        // A plain guard opens a transaction of its own; the helpers are expected to join it.
        TransactionGuard guard(*m_dm);
        // An ASSERT inside the loop ends the whole test, not only this case.
        ASSERT_TRUE(guard.exec(QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (900, 'Probe')")));

        // The helper runs while the probe row is written but not committed.
        c.call();

        // A helper that committed or rolled back the caller's work would leave the module no
        // longer guarded.
        EXPECT_TRUE(m_dm->guarded()) << "the helper ended the caller's transaction";
        EXPECT_EQ(m_dm->ScalarInt(probe).value(), 1) << "the caller's row is still in its work";
        // Read-only helpers have no write to check.
        if (c.helperWrote) {
            EXPECT_EQ(m_dm->ScalarInt(QLatin1String(c.helperWrote)).value(), 1) << "the helper wrote in that work";
        }
        // The separate connection still sees 0, so neither the probe nor the helper's write has
        // been committed.
        EXPECT_EQ(count("SELECT COUNT(*) FROM amis WHERE amis_idx = 900"), 0) << "nothing committed yet";
        // Takes back both the probe and whatever the helper wrote, since they share one
        // transaction.
        guard.rollback();
        EXPECT_EQ(count("SELECT COUNT(*) FROM amis WHERE amis_idx = 900"), 0);
        if (c.helperWrote) {
            // The count that read 1 inside the work now reads 0, which proves the helper's write
            // went with the rollback.
            EXPECT_EQ(count(c.helperWrote), 0) << "the helper's write went with the rollback";
        }
        // The module must be out of the transaction, so the next case's guard opens a fresh one.
        EXPECT_FALSE(m_dm->inTransaction());
    }
}

// The guard's gaps: work that may be half done never commits, and an action
// waiting for a commit that cannot come is dropped, not run.
TEST_F(TransactionRuleTest, EveryGapOfTheGuardFailsSafe)
{
    // Row 900 is the owner's own write; it survives only when the owner's commit succeeds.
    const QString probe = QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (900, 'Probe')");
    // Row 901 is the inner, half-done write; every gap expects it never to be committed.
    const QString part = QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (901, 'Part')");
    // One way the guard can be left with work it must not commit.
    struct Gap {
        const char* name;
        // Writes the probe in the owner's work and ends that work; answers the owner's commit.
        std::function<Status(bool& ran)> run;
        // What the owner's commit is expected to answer, and so whether row 900 remains
        // afterwards.
        bool ownerCommits;
    };
    // The owner's work: the probe, an action waiting for its commit, then `part`.
    const auto inOwner = [&](bool& ran, const std::function<void()>& part, bool ownerAction = true) {
        // A plain guard, so it owns the transaction that the inner guards join.
        TransactionGuard owner(*m_dm);
        EXPECT_TRUE(owner.exec(probe));
        if (ownerAction)
            owner.afterCommit([&] { ran = true; });
        part();
        // The Status of the commit is what the gap's run returns to the loop.
        return owner.commit();
    };
    const Gap gaps[] = {
        {"a joined guard rolled back",
         [&](bool& ran) {
             return inOwner(ran, [&] {
                 // Joins the owner's work; rolling it back must make the owner's later commit
                 // fail, so ownerCommits is false.
                 TransactionGuard joined(*m_dm, TransactionGuard::JoinOrOwn);
                 EXPECT_TRUE(joined.exec(part));
                 joined.rollback();
             });
         },
         false},
        {"a joined guard left without commit or fail",
         [&](bool& ran) {
             return inOwner(ran, [&] {
                 // Leaving scope with neither commit nor fail counts as a failure, so the owner's
                 // commit fails here too.
                 TransactionGuard joined(*m_dm, TransactionGuard::JoinOrOwn);
                 EXPECT_TRUE(joined.exec(part));
             });
         },
         false},
        {"afterCommit on a guard that never started",
         [&](bool& ran) {
             // The owner's own work stands; the actions of the guards that never started stay dropped.
             return inOwner(
                 ran,
                 [&] {
                     // A second owning guard while the owner's transaction is open is refused and
                     // stays inactive.
                     TransactionGuard refused(*m_dm); // a second transaction of its own: refused
                     EXPECT_FALSE(refused.active());
                     refused.afterCommit([&] { ran = true; });
                     TDM_Objet offline;
                     // A module that was never connected, so this guard cannot start either.
                     TransactionGuard never(offline);
                     never.afterCommit([&] { ran = true; });
                     // Neither inactive guard may run its action at once; it must drop it.
                     EXPECT_FALSE(ran) << "run at once";
                 },
                 false);
         },
         true},
        {"ExecSql with its own transaction failing inside a guard",
         [&](bool& ran) {
             // ExecSql asked for its own transaction inside an open guard fails, and that failure
             // makes the owner's commit fail.
             return inOwner(ran,
                            [&] { EXPECT_FALSE(m_dm->ExecSql(QStringLiteral("INSERT INTO nope VALUES (1)"), true)); });
         },
         false},
        {"a JoinOrOwn guard opened inside the module's own statement",
         [&](bool& ran) {
             // This gap has no owner; it returns the inner guard's commit result instead.
             Status joinedCommit = Status::success();
             bool tried = false;
             // The hook fires during the load's row reading. The tried flag keeps the body to one
             // run, however many rows arrive.
             m_dm->setRowProgress([&](int) {
                 if (tried)
                     return;
                 tried = true;
                 TransactionGuard joined(*m_dm, TransactionGuard::JoinOrOwn);
                 // A guard cannot start inside the module's own running statement, so it stays
                 // inactive.
                 EXPECT_FALSE(joined.active());
                 // The probe write is refused, so row 900 must not exist afterwards.
                 EXPECT_FALSE(joined.exec(probe));
                 joined.afterCommit([&] { ran = true; });
                 // Committing an inactive guard fails, which matches ownerCommits = false.
                 joinedCommit = joined.commit();
             });
             memdata::MemData rows;
             // The cross join of rdb$relations with itself returns enough rows for the progress
             // hook to be reached.
             m_dm->LoadTable(QStringLiteral("SELECT a.rdb$relation_id FROM rdb$relations a CROSS JOIN rdb$relations b"),
                             rows);
             // Clears the hook, so later loads do not call a lambda that refers to this gap's
             // locals.
             m_dm->setRowProgress({});
             EXPECT_TRUE(tried) << "the load reached its progress hook";
             return joinedCommit;
         },
         false},
    };
    // Each gap starts with ran false and no rows at or above 900.
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.name);
        bool ran = false;
        const Status committed = gap.run(ran);
        EXPECT_EQ(committed.ok(), gap.ownerCommits);
        EXPECT_FALSE(ran) << "the action waiting for the commit is dropped";
        EXPECT_FALSE(m_dm->inTransaction());
        // Row 900 remains only where the owner's commit was expected to succeed.
        EXPECT_EQ(count("SELECT COUNT(*) FROM amis WHERE amis_idx = 900"), gap.ownerCommits ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM amis WHERE amis_idx = 901"), 0) << "no half-done work committed";
        // Removes 900 and 901 through the module, so the next gap starts without them.
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("DELETE FROM amis WHERE amis_idx >= 900")));
    }
}

} // namespace
} // namespace cave::integrity
