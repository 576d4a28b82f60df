/*
 * Tests TransactionGuard and how the data module behaves while a guard holds uncommitted work. A
 * second connection from secondModule() shows what has really been committed, and wines() counts
 * rows through the main module. Between them, the tests cover a refused disconnect, counter draws
 * that commit on their own, commit and rollback outcomes, joining an open transaction, and saving
 * MemData rows, whose marks change only on commit. Error texts reported while saving are checked
 * through boxes().
 */
#include "DataFixture.h"

#include "DataErrorSink.h"
#include "MemData.h"
#include "TransactionGuard.h"

using namespace cave;
using namespace cave::memdata;

namespace {

const QString kCount = QStringLiteral("SELECT COUNT(*) FROM VINS");
// Positional placeholders; each exec passes the key and the name as a list in that order.
const QString kInsert = QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU) VALUES (?, ?)");

} // namespace

class Transactions : public test::DataFixture {
  protected:
    // Counts through the main connection, so it also sees rows not yet committed by that
    // connection.
    int wines() { return m_dm->ScalarInt(kCount).value(); }
};

// A disconnect would commit the guard's work behind its back: it is refused,
// and the work stays the guard's to commit or roll back.
TEST_F(Transactions, DisconnectWhileAGuardHoldsWorkIsRefusedAndEndsNothing)
{
    // Both endings are run so that a refused disconnect is shown to leave a commit and a rollback
    // equally possible.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "then committed" : "then rolled back");
        TransactionGuard guard(*m_dm);
        ASSERT_TRUE(guard.exec(kInsert, {1, QStringLiteral("Kept")}));
        const Status closed = m_dm->DisconnectDatabase();
        EXPECT_FALSE(closed.ok());
        EXPECT_TRUE(m_dm->connected());
        EXPECT_TRUE(m_dm->inTransaction());
        // The second connection sees no row, so the refused disconnect committed nothing.
        EXPECT_EQ(secondModule()->ScalarInt(kCount).value(), 0) << "nothing committed";
        if (commit)
            ASSERT_TRUE(guard.commit());
        else
            guard.rollback();
        EXPECT_EQ(wines(), commit ? 1 : 0);
        // Once the guard's work has ended, a disconnect is accepted; the reconnect and DELETE
        // reset the table for the next pass.
        EXPECT_TRUE(m_dm->DisconnectDatabase());
        ASSERT_TRUE(m_dm->ConnectDatabase());
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("DELETE FROM VINS")));
    }
    // Neither refused disconnect added anything to boxes().
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Transactions, CounterDrawnWhileTheCallerHoldsWorkLeavesThatWorkUncommitted)
{
    TransactionGuard guard(*m_dm);
    ASSERT_TRUE(guard.exec(kInsert, {1, QStringLiteral("Pending")}));
    // Drawn while the guard's insert is still pending in the same connection.
    const Result<int> first = m_dm->NextCounterValue(QStringLiteral("VINS"));
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    EXPECT_TRUE(m_dm->inTransaction());
    guard.rollback();

    EXPECT_EQ(wines(), 0); // the draw committed nothing of the caller's
    // The key itself was committed on its own: the next draw follows it.
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("VINS")).value(), first.value() + 1);
    // The second connection continues the same sequence, so the counter was committed where all
    // connections see it.
    EXPECT_EQ(secondModule()->NextCounterValue(QStringLiteral("VINS")).value(), first.value() + 2);
}

TEST_F(Transactions, GuardCommitsOnlyWhenEveryStatementSucceeded)
{
    struct Case {
        const char* name;
        bool badStatement;
        bool refuse;
        bool commit;
        int stored;
    };
    // Fields are name, bad second statement, commit refused by refuseCommit, commit called, rows
    // expected; "left uncommitted" ends by destruction alone, which stores 0.
    const Case cases[] = {
        {"committed", false, false, true, 2},
        {"left uncommitted", false, false, false, 0},
        {"second statement fails", true, false, true, 0},
        {"commit refused", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("DELETE FROM VINS")));
        {
            TransactionGuard guard(*m_dm);
            ASSERT_TRUE(guard.active());
            EXPECT_TRUE(guard.exec(kInsert, {1, QStringLiteral("One")}));
            const bool second = c.badStatement ? guard.exec(QStringLiteral("INSERT INTO NOPE VALUES (1)"))
                                               : guard.exec(kInsert, {2, QStringLiteral("Two")});
            EXPECT_EQ(second, !c.badStatement);
            // After a failure nothing more runs.
            EXPECT_EQ(guard.exec(kInsert, {3, QStringLiteral("Three")}), !c.badStatement);
            if (!c.badStatement) {
                // Runs outside the guard but in its open transaction, removing row 3 so that a
                // successful commit stores exactly 2 rows.
                ASSERT_TRUE(m_dm->execute(QStringLiteral("DELETE FROM VINS WHERE VIN_IDX = 3")));
            }
            if (c.refuse)
                refuseCommit(*m_dm);
            if (c.commit) {
                const Status committed = guard.commit();
                // Commit succeeds only in the "committed" case; a bad statement or a refused
                // commit makes it fail.
                EXPECT_EQ(committed.ok(), c.stored > 0);
                if (!committed) {
                    EXPECT_FALSE(committed.error().isEmpty());
                }
            }
        }
        // Every path, including a failed commit, ends with no transaction left open.
        EXPECT_FALSE(m_dm->inTransaction());
        EXPECT_EQ(wines(), c.stored);
    }
}

TEST_F(Transactions, GuardRefusesToShareAnOpenTransactionAJoiningOneEndsNothing)
{
    TransactionGuard outer(*m_dm);
    ASSERT_TRUE(outer.exec(kInsert, {1, QStringLiteral("outer")}));
    {
        TransactionGuard own(*m_dm);
        // The default mode does not take part in a transaction it did not start: exec and commit
        // both fail, and leaving the scope does not end the outer work.
        EXPECT_FALSE(own.active());
        EXPECT_FALSE(own.exec(kInsert, {2, QStringLiteral("x")}));
        EXPECT_FALSE(own.commit().ok());
    }
    bool shown = false;
    {
        TransactionGuard joined(*m_dm, TransactionGuard::JoinOrOwn);
        ASSERT_TRUE(joined.active());
        // JoinOrOwn joins the open transaction, so its commit only reports success and leaves the
        // ending to the owner.
        EXPECT_TRUE(joined.joined());
        EXPECT_TRUE(joined.exec(kInsert, {3, QStringLiteral("joined")}));
        // The callback is kept until the owner's real commit.
        joined.afterCommit([&] { shown = true; });
        EXPECT_TRUE(joined.commit().ok());
    }
    EXPECT_TRUE(m_dm->inTransaction()) << "the caller's transaction is untouched";
    EXPECT_EQ(secondModule()->ScalarInt(kCount).value(), 0);
    EXPECT_FALSE(shown) << "nothing is shown before the owner commits";
    ASSERT_TRUE(outer.commit());
    EXPECT_TRUE(shown);
    // Rows 1 and 3; row 2 never ran because the refusing guard was inactive.
    EXPECT_EQ(wines(), 2);
}

// A part that failed inside the caller's work fails that work: it cannot be
// committed as if whole.
TEST_F(Transactions, JoinedFailureFailsTheOwnersCommit)
{
    TransactionGuard outer(*m_dm);
    ASSERT_TRUE(outer.exec(kInsert, {1, QStringLiteral("outer")}));
    {
        TransactionGuard joined(*m_dm, TransactionGuard::JoinOrOwn);
        EXPECT_FALSE(joined.exec(QStringLiteral("INSERT INTO NOPE VALUES (1)")));
        // The joined guard's failure marks the shared transaction as failed.
        EXPECT_FALSE(joined.commit().ok());
    }
    // The owner's commit fails and rolls everything back, including its own row 1, leaving no
    // transaction open.
    EXPECT_FALSE(outer.commit().ok());
    EXPECT_FALSE(m_dm->inTransaction());
    EXPECT_EQ(wines(), 0);
}

TEST_F(Transactions, SaveInsideAGuardJoinsItAndClearsMarksOnlyOnCommit)
{
    MemData mem;
    m_dm->LoadTable(QStringLiteral("VINS"), mem, true);
    for (int key : {1, 2}) {
        mem.append();
        mem.setValue(QStringLiteral("VIN_IDX"), key);
        // Rows marked "I" are inserted by the save; after a committed save they read "N".
        mem.setValue(QStringLiteral("md_action_record"), QStringLiteral("I"));
        mem.post();
    }
    const auto marks = [&] {
        QStringList out;
        for (mem.first(); !mem.eof(); mem.next())
            out << mem.asString(QStringLiteral("md_action_record"));
        return out.join(QLatin1Char(','));
    };
    {
        TransactionGuard guard(*m_dm);
        // The save runs inside the guard's transaction, so its mark changes wait for the commit.
        ASSERT_TRUE(m_dm->SaveMemDataToTable(QStringLiteral("VINS"), mem, QStringLiteral("VIN_IDX")));
        EXPECT_EQ(marks(), QStringLiteral("I,I")); // not yet committed
    }                                              // rolled back
    EXPECT_EQ(wines(), 0);
    // The rollback undid the rows and the marks were never changed, so the same rows can be saved
    // again.
    EXPECT_EQ(marks(), QStringLiteral("I,I"));

    TransactionGuard guard(*m_dm);
    ASSERT_TRUE(m_dm->SaveMemDataToTable(QStringLiteral("VINS"), mem, QStringLiteral("VIN_IDX")));
    ASSERT_TRUE(guard.commit());
    EXPECT_EQ(wines(), 2);
    EXPECT_EQ(marks(), QStringLiteral("N,N"));
}

// Price text with a comma or surrounding spaces is accepted; other text fails the save with an
// error naming the field and the value.
TEST_F(Transactions, DecimalTextThatIsNotANumberIsAnErrorNamingTheField)
{
    MemData mem;
    mem.addField({QStringLiteral("VIN_IDX"), FieldType::Integer});
    mem.addField({QStringLiteral("VIN_PRIX"), FieldType::String, 20});
    mem.addField({QStringLiteral("md_action_record"), FieldType::String, 20});
    mem.open();
    // Row 1 uses a comma decimal, row 2 is not a number, and row 3 has spaces around it.
    const std::pair<int, const char*> rows[] = {{1, "12,50"}, {2, "twelve"}, {3, " 7.25 "}};
    for (const auto& [key, price] : rows) {
        mem.append();
        mem.setValue(QStringLiteral("VIN_IDX"), key);
        mem.setValue(QStringLiteral("VIN_PRIX"), QString::fromUtf8(price));
        mem.setValue(QStringLiteral("md_action_record"), QStringLiteral("I"));
        mem.post();
    }
    EXPECT_FALSE(m_dm->SaveMemDataToTable(QStringLiteral("VINS"), mem, QStringLiteral("VIN_IDX")));
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("VIN_PRIX"))) << boxes().first().toStdString();
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("twelve")));
    // Rows 1 and 3 are stored even though the save returned false: 12.50 + 7.25 = 19.75.
    EXPECT_EQ(m_dm->ScalarFloat(QStringLiteral("SELECT SUM(VIN_PRIX) FROM VINS")).value(), 19.75);
    ASSERT_TRUE(mem.locate({QStringLiteral("VIN_IDX")}, {2}));
    // The failed row keeps its "I" mark, so a later save retries it.
    EXPECT_EQ(mem.asString(QStringLiteral("md_action_record")), QStringLiteral("I")); // kept for another try
}
