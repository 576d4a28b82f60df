/*
 * Tests NextCounterValue against the data fixture. It covers first values and their stored rows in
 * P_COMPTEUR, a name containing a quote, and two modules drawing in turn. It also covers four
 * threads with their own connections drawing at once, and failure once the table is dropped or the
 * module is disconnected.
 */
#include "DataFixture.h"

#include "Globals.h"

#include <QSet>
#include <QThread>

#include <atomic>

using namespace cave;

class Counters : public test::DataFixture {};

TEST_F(Counters, FirstUseGivesOneThenTwoAndStoresEachKey)
{
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CAVE")).value(), 1);
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT CPT_VALEUR FROM P_COMPTEUR WHERE CPT_NOM = 'CAVE'")).value(), 1);
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("CAVE")).value(), 2);
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT CPT_VALEUR FROM P_COMPTEUR WHERE CPT_NOM = 'CAVE'")).value(), 2);
    // The quote in the name would break a pasted statement. The count of 2 then shows one row each
    // for CAVE and this name.
    EXPECT_EQ(m_dm->NextCounterValue(QStringLiteral("L'ENTREE")).value(), 1); // names are bound, not pasted
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT COUNT(*) FROM P_COMPTEUR")).value(), 2);
}

TEST_F(Counters, TwoModulesTakingTurnsNeverShareAKey)
{
    std::unique_ptr<TDM_Objet> other = secondModule();
    QSet<int> keys;
    for (int i = 0; i < 10; ++i) {
        keys.insert(m_dm->NextCounterValue(QStringLiteral("ENTREES")).value());
        keys.insert(other->NextCounterValue(QStringLiteral("ENTREES")).value());
    }
    // Twenty distinct keys topping out at 20 show that both modules advance one stored counter
    // rather than separate ones.
    EXPECT_EQ(keys.size(), 20);
    EXPECT_EQ(*std::max_element(keys.begin(), keys.end()), 20);
}

TEST_F(Counters, ConnectionsDrawingAtOnceGetDistinctStoredKeys)
{
    constexpr int kThreads = 4;
    constexpr int kDraws = 25;
    std::vector<std::vector<int>> drawn(kThreads);
    std::atomic<int> failures{0};
    std::vector<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(QThread::create([t, &drawn, &failures] {
            // Each thread builds and connects its own module and never touches m_dm.
            TDM_Objet dm; // a connection belongs to its thread
            EXPECT_TRUE(dm.ConnectDatabase());
            for (int i = 0; i < kDraws; ++i) {
                const Result<int> key = dm.NextCounterValue(QStringLiteral("SORTIES"));
                // Each thread writes only its own drawn[t], so only the shared failure count needs
                // to be atomic.
                key.ok() ? drawn[t].push_back(key.value()) : void(++failures);
            }
        }));
        threads.back()->start();
    }
    // Each thread is waited for before it is deleted, so all draws are done before anything is
    // counted.
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(failures.load(), 0);
    QSet<int> all;
    for (const auto& keys : drawn)
        all.unite(QSet<int>(keys.begin(), keys.end()));
    // All 100 keys are distinct and the stored value is 100, so no draw was lost or repeated under
    // contention.
    EXPECT_EQ(all.size(), kThreads * kDraws);
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT CPT_VALEUR FROM P_COMPTEUR WHERE CPT_NOM = 'SORTIES'")).value(),
              kThreads * kDraws);
}

TEST_F(Counters, FailureIsAnErrorNotAKey)
{
    // With the counter table gone, the draw must answer an error, not a key.
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("DROP TABLE P_COMPTEUR")));
    const Result<int> key = m_dm->NextCounterValue(QStringLiteral("CAVE"));
    EXPECT_FALSE(key.ok());
    EXPECT_EQ(boxes().size(), 1); // shown once, like a failed statement
    EXPECT_TRUE(m_dm->DisconnectDatabase());
    // A disconnected module also answers an error.
    EXPECT_FALSE(m_dm->NextCounterValue(QStringLiteral("CAVE")).ok());
}
