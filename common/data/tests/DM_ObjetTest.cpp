/*
 * Tests the data module's connection and statement helpers. It checks that broken database files
 * fail with the engine's reason and that one ExecSql commits. It checks that a failed statement
 * rolls back, shows one box and puts the statement on the clipboard. Other tests cover accented
 * and quoted text round-tripping through bound values, scalar helpers telling failures from null
 * or empty results, and SplitDelimited.
 */
#include "DataFixture.h"

#include "Globals.h"
#include "MemData.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

using namespace cave;
using cave::memdata::MemData;

namespace {

struct BrokenFile {
    const char* name;
    // A null QByteArray means no file is written at all. The "empty" case uses QByteArray(""),
    // which is not null, so it writes a zero-byte file.
    QByteArray bytes; // null: no file at all
};

} // namespace

TEST(DataModuleConnection, BrokenDatabaseFilesRaiseInsteadOfCrashing)
{
    const QString folder = test::makeTempFolder(QStringLiteral("broken"));
    const QString good = folder + QStringLiteral("good.fdb");
    ASSERT_EQ(test::createFirebirdDatabase(good, QString()), QString());
    const QByteArray goodBytes = test::readFile(good);
    // The variable names a file in the temporary folder and stays set for the whole loop. It is
    // removed before the globals are reset at the end.
    qputenv("CORKHAVEN_MSGBOX", (folder + QStringLiteral("boxes.txt")).toUtf8());
    // The damaged files are half of a good database, its first 1024 bytes, and 70000 bytes of 'x'.
    const BrokenFile cases[] = {
        {"missing", QByteArray()},
        {"empty", QByteArray("")},
        {"truncated", goodBytes.left(goodBytes.size() / 2)},
        {"first page only", goodBytes.left(1024)},
        {"not a database", QByteArray(70000, 'x')},
    };
    for (const BrokenFile& c : cases) {
        // The globals are reset for each case, so no name or path carries over from the case
        // before.
        resetGlobals();
        globals().dataFolder = folder;
        globals().databaseFileName = QString::fromLatin1(c.name) + QStringLiteral(".fdb");
        globals().databaseUser = QString::fromLatin1(kDefaultDatabaseUser);
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(test::writeFile(globals().databasePath(), c.bytes));
        }
        TDM_Objet dm;
        const Status connected = dm.ConnectDatabase();
        EXPECT_FALSE(connected.ok()) << c.name;
        EXPECT_FALSE(connected.error().isEmpty()) << c.name; // the engine's reason
        EXPECT_FALSE(dm.connected()) << c.name;
        // A module that failed to connect must also refuse statements afterwards.
        EXPECT_FALSE(dm.ExecSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"))) << c.name;
    }
    qunsetenv("CORKHAVEN_MSGBOX");
    resetGlobals();
}

class DataModule : public test::DataFixture {};

TEST_F(DataModule, ConnectsWithTheGlobalsAndAStatementOfItsOwnIsCommitted)
{
    EXPECT_EQ(m_dm->databaseName(), m_folder + QStringLiteral("cave.dat"));
    EXPECT_EQ(m_dm->libraryName(), m_folder + QStringLiteral("fbembed.dll"));
    // The statement runs in a transaction of its own. Disconnecting and reconnecting then proves
    // the row was committed, not just visible to this connection.
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO VINS (VIN_IDX) VALUES (1)")));
    EXPECT_FALSE(m_dm->inTransaction());
    EXPECT_TRUE(m_dm->DisconnectDatabase());
    ASSERT_TRUE(m_dm->ConnectDatabase());
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT COUNT(*) FROM VINS")).value(), 1);
}

TEST_F(DataModule, FailedStatementRollsBackShowsTheEngineTextAndCopiesTheStatement)
{
    const QString bad = QStringLiteral("INSERT INTO VINS (VIN_IDX) VALUES (1)");
    ASSERT_TRUE(m_dm->ExecSql(bad));
    // Inserting the same key twice fails on the primary key, and the module's transaction is
    // closed again.
    EXPECT_FALSE(m_dm->ExecSql(bad)); // duplicate key
    EXPECT_FALSE(m_dm->inTransaction());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), bad);
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    // A box line holds key and text separated by a tab. Here both are the engine's message.
    const QStringList parts = shown[0].split(QLatin1Char('\t'));
    EXPECT_EQ(parts[0], parts[1]); // the engine's text is its own key
    EXPECT_TRUE(parts[1].contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive)) << parts[1].toStdString();
    // A statement of blanks answers false but adds no second box.
    EXPECT_FALSE(m_dm->ExecSql(QStringLiteral("   ")));
    EXPECT_EQ(boxes().size(), 1); // an empty statement shows nothing
}

TEST_F(DataModule, TextWithAccentsQuotesAndSqlCharactersRoundTrips)
{
    const QStringList names{QStringLiteral("Château Pétrus"), QStringLiteral("Gewürztraminer"),
                            QStringLiteral("Côte-Rôtie"), QStringLiteral("L'Ermite; -- \"vieilles vignes\"")};
    // Values are bound, so the quote, the ';' and the '--' in the last name are stored as data.
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_REMARQUE) "
                                                 "VALUES (?, ?, ?)"),
                                  {i + 1, names[i], names[i] + QStringLiteral(" (note)")}));
    }
    MemData table;
    // The table is loaded ordered by VIN_IDX, so rows come back in the order they were inserted
    // and can be compared with names in turn.
    m_dm->LoadTable(QStringLiteral("VINS"), table, false, QStringLiteral("VIN_IDX"));
    ASSERT_EQ(table.recordCount(), names.size());
    for (const QString& name : names) {
        EXPECT_EQ(table.asString(QStringLiteral("VIN_DOMAINE_CHATEAU")), name);
        EXPECT_EQ(table.asString(QStringLiteral("VIN_REMARQUE")), name + QStringLiteral(" (note)"));
        table.next();
    }
    EXPECT_EQ(m_dm->ScalarString(QStringLiteral("SELECT VIN_REMARQUE FROM VINS WHERE VIN_IDX = 3")).value(),
              QStringLiteral("Côte-Rôtie (note)"));
}

TEST_F(DataModule, ScalarQueriesTellFailuresFromData)
{
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_PRIX, VIN_DOMAINE_CHATEAU) "
                                             "VALUES (7, 12.5, 'Côte-Rôtie')")));
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT MAX(VIN_IDX) FROM VINS")).value(), 7);
    EXPECT_DOUBLE_EQ(m_dm->ScalarFloat(QStringLiteral("SELECT VIN_PRIX FROM VINS")).value(), 12.5);
    EXPECT_EQ(m_dm->ScalarString(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS")).value(),
              QStringLiteral("Côte-Rôtie"));

    // A NULL result is a success with 0. A query with no rows gives an empty string, and an empty
    // statement is also a success.
    const Result<int> null = m_dm->ScalarInt(QStringLiteral("SELECT VIN_MILLESIME FROM VINS"));
    EXPECT_TRUE(null.ok());
    EXPECT_EQ(null.value(), 0);
    EXPECT_TRUE(m_dm->ScalarString(QStringLiteral("SELECT VIN_IDX FROM VINS WHERE 1 = 0")).value().isEmpty());
    EXPECT_TRUE(m_dm->ScalarInt(QString()).ok());

    // An unknown column is a failure with the engine's text. It leaves no transaction open and
    // shows no box.
    const Result<int> failed = m_dm->ScalarInt(QStringLiteral("SELECT NOPE FROM VINS"));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error().isEmpty());
    EXPECT_FALSE(m_dm->inTransaction());
    EXPECT_TRUE(boxes().isEmpty()); // scalar failures are the caller's to show
}

TEST(SplitDelimitedText, ClearsAndFills)
{
    QStringList list{QStringLiteral("old")};
    // Every separator starts a new part: "a;;b;" gives four parts, with empty ones between the two
    // ';' and after the last. The old content is replaced, not appended to.
    SplitDelimited(QLatin1Char(';'), QStringLiteral("a;;b;"), list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
    // An empty text gives an empty list, not one empty item.
    SplitDelimited(QLatin1Char(';'), QString(), list);
    EXPECT_TRUE(list.isEmpty());
}
