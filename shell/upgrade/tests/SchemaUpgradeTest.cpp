/*
 * Runs UpgradeDatabaseSchema end to end on user databases that the fixture builds from SQL aging
 * or changing them. Each test checks the report's ran, complete and failedStatements, the
 * resulting schema and version, and which user rows survive. Parameterized cases show that a
 * refused statement leaves the file unchanged and no work file behind. Other tests cover ExecDDL
 * after a commit-time refusal, missing or cut-short model databases with the program-folder
 * fallback, and CopyReferenceRows keeping a user's row whose key matches a model default.
 */
#include "UpgradeFixture.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "SchemaUpgrade.h"
#include "TestSupport.h"
#include "UpgradeConnection.h"
#include "WorkCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace cave::upgrade::test {

namespace {

// An older schema than the model's, holding user rows: a view, a procedure,
// a column in the middle of a table, a table, an index and a primary key are
// missing, and a default competition row is stale.
const char* kOlderSchemaWithRows = R"sql(
DROP VIEW V_VINS_NOTES;
DROP INDEX IX_VINS_NOTES_NOTE;
ALTER TABLE VINS_NOTES DROP VNOT_CODE_NOTE;
DROP PROCEDURE SPU_SORTIES_SUPPRIMER;
ALTER TABLE L_CEPAGES DROP CEP_AROMES;
DROP TABLE L_TYPE_PRODUCTEUR;
DROP INDEX IX_SORTIES_DATE;
DROP TABLE CUVEES;
COMMIT;
CREATE TABLE CUVEES (CUV_IDX INTEGER, CUV_NOM VARCHAR(400));
CREATE TABLE MY_NOTES (N INTEGER, T VARCHAR(100));
COMMIT;
UPDATE P_PARAM SET DBVERSION = '1.0', VIN_DEMO_MAXIDX = 0;
UPDATE L_CONCOURS SET CON_LIBELLE = 'Old name' WHERE CON_DEFAUT = 1;
INSERT INTO L_CONCOURS (CON_IDX, CON_LIBELLE, CON_CODE_PAYS, CON_DEFAUT) VALUES (900, 'Village fair', 1, 0);
INSERT INTO L_CONCOURS (CON_IDX, CON_LIBELLE, CON_CODE_PAYS, CON_DEFAUT) VALUES (901, 'Retired default', 1, 1);
INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME) VALUES (1, 'Domaine de l''Essai', 2015);
INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) VALUES (1, 1, '2020-01-02', 6, 12.5);
INSERT INTO VINS_NOTES VALUES (1, 1, '17');
INSERT INTO L_CEPAGES (CEP_IDX, CEP_NOM, CEP_DEFAUT) VALUES (500, 'House grape', 0);
INSERT INTO CUVEES VALUES (1, 'First cuvee');
INSERT INTO MY_NOTES VALUES (1, 'kept');
)sql";

QString text(const char* sql)
{
    return QString::fromUtf8(sql);
}

// Orders by key so the user's and the model's default rows can be compared as one text.
std::string defaultCompetitions(const QString& path)
{
    dbtest::Connection c(path);
    return c.table(QStringLiteral(
        "SELECT CON_IDX, CON_LIBELLE, CON_CODE_PAYS FROM L_CONCOURS WHERE CON_DEFAUT = 1 ORDER BY CON_IDX"));
}

// Trims the value, so a version padded with spaces compares equal to its plain text.
QString version(const QString& path)
{
    dbtest::Connection c(path);
    return c.scalar(QStringLiteral("SELECT DBVERSION FROM P_PARAM")).toString().trimmed();
}

} // namespace

using SchemaUpgradeTest = UpgradeFixture;

TEST_F(SchemaUpgradeTest, OlderSchemaReachesTheModelAndKeepsUserRows)
{
    buildUserDatabase(text(kOlderSchemaWithRows));

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.ran);
    EXPECT_TRUE(report.complete) << report.failedStatements.join(QStringLiteral("\n---\n")).toStdString();
    // userVersion is the version read before the upgrade, here the '1.0' set by the SQL above.
    EXPECT_EQ(report.userVersion.toStdString(), "1.0");
    // The user keeps its own table MY_NOTES, so the check runs one way, model objects into the
    // user schema, not as equality.
    expectSchemaContains(readSchema(userPath()), readSchema(modelPath()));
    EXPECT_EQ(version(userPath()), version(modelPath()));

    dbtest::Connection c(userPath());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = 1")).toString(),
              QStringLiteral("Domaine de l'Essai"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(ENT_QTE) FROM ENTREES")).toInt(), 6);
    // VNOT_CODE_NOTE was dropped and comes back empty for the old row. The row therefore reads its
    // two keys, NULL, then the note: "1|1|NULL|17".
    EXPECT_EQ(c.table(QStringLiteral("SELECT VNOT_IDX, VNOT_CODE_VIN, VNOT_CODE_NOTE, VNOT_NOTE FROM VINS_NOTES")),
              "1|1|NULL|17");
    // The column order is the model's again: rows go in without a column list.
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO VINS_NOTES VALUES (2, 1, 3, '18')")));
    // CEP_AROMES was dropped from L_CEPAGES. User row 500 keeps its name after the column is added
    // back.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT CEP_NOM FROM L_CEPAGES WHERE CEP_IDX = 500")).toString(),
              QStringLiteral("House grape"));
    // The user rebuilt CUVEES with only two columns. The model's missing columns are added around
    // the existing row without losing it.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT CUV_NOM FROM CUVEES WHERE CUV_IDX = 1")).toString(),
              QStringLiteral("First cuvee"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT T FROM MY_NOTES")).toString(), QStringLiteral("kept"));
    // Counts the row from before the upgrade plus the one just inserted, both seen through the
    // rebuilt view.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM V_VINS_NOTES")).toInt(), 2);
    // Row 900 is not a default, so the upgrade leaves its text alone.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT CON_LIBELLE FROM L_CONCOURS WHERE CON_IDX = 900")).toString(),
              QStringLiteral("Village fair"));
    // Both the stale name of the defaults and the extra default row 901 must end up matching the
    // model's default rows exactly.
    EXPECT_EQ(defaultCompetitions(userPath()), defaultCompetitions(modelPath()));
}

TEST_F(SchemaUpgradeTest, SecondRunWithEqualVersionsTouchesNothing)
{
    buildUserDatabase(text(kOlderSchemaWithRows));
    ASSERT_TRUE(UpgradeDatabaseSchema().complete);
    // After the first run the versions are equal. Dropping a view and renaming the defaults now
    // changes the schema and data without changing the version.
    run(userPath(),
        QStringLiteral(
            "DROP VIEW V_ACCORDS; COMMIT; UPDATE L_CONCOURS SET CON_LIBELLE = 'Mine' WHERE CON_DEFAUT = 1;"));

    const UpgradeReport report = UpgradeDatabaseSchema();

    // Equal versions skip the upgrade entirely, so neither the view nor the default names are
    // restored.
    EXPECT_FALSE(report.ran);
    EXPECT_EQ(readSchema(userPath()).view(QStringLiteral("V_ACCORDS")), nullptr);
    dbtest::Connection c(userPath());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM L_CONCOURS WHERE CON_DEFAUT = 1 AND CON_LIBELLE <> 'Mine'"))
                  .toInt(),
              0);
}

// Text written by another program in Windows-1252 is UTF-8 after the
// upgrade; what would not fit its column or is not Windows-1252 stays.
TEST_F(SchemaUpgradeTest, TextThatIsNotUtf8IsRepairedAsWindows1252)
{
    // The hex literals store exactly the bytes given. The four-character column of MY_NOTES leaves
    // a full row no room to grow.
    buildUserDatabase(QStringLiteral(
        "CREATE TABLE MY_NOTES (N INTEGER, T VARCHAR(4)); COMMIT; UPDATE P_PARAM SET DBVERSION = '1.0';"
        "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CUVEE) VALUES (1, x'4368E274656175', 'Cuvée');"
        "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU) VALUES (2, x'4368819D');"
        "INSERT INTO MY_NOTES VALUES (1, x'41E2'); INSERT INTO MY_NOTES VALUES (2, x'E2E2E2E2');"));

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.complete) << report.failedStatements.join(QStringLiteral("\n---\n")).toStdString();
    dbtest::Connection c(userPath());
    // Counts rows whose key and column hold exactly the given bytes. The key column comes from the
    // table's first letter: VIN_IDX for VINS, N for MY_NOTES.
    const auto holds = [&](const char* table, const char* column, int key, const char* hex) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 = x'%4'")
                            .arg(QLatin1String(table),
                                 QLatin1String(table[0] == 'V' ? "VIN_IDX = " : "N = ") + QString::number(key),
                                 QLatin1String(column), QLatin1String(hex)))
                   .toInt() == 1;
    };
    EXPECT_TRUE(holds("VINS", "VIN_DOMAINE_CHATEAU", 1, "4368C3A274656175")) << "Château";
    EXPECT_TRUE(holds("VINS", "VIN_CUVEE", 1, "437576C3A965")) << "UTF-8 is left alone";
    EXPECT_TRUE(holds("VINS", "VIN_DOMAINE_CHATEAU", 2, "4368819D")) << "not Windows-1252 either";
    EXPECT_TRUE(holds("MY_NOTES", "T", 1, "41C3A2")) << "a table of the user's own";
    EXPECT_TRUE(holds("MY_NOTES", "T", 2, "E2E2E2E2")) << "too long once repaired";
}

TEST_F(SchemaUpgradeTest, MissingVersionColumnIsAddedAndSet)
{
    buildUserDatabase(
        QStringLiteral("ALTER TABLE P_PARAM DROP DBVERSION; COMMIT; UPDATE P_PARAM SET VIN_DEMO_MAXIDX = 7;"));

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.ran);
    // With the column missing, userVersion stays empty, and that alone makes the upgrade run.
    EXPECT_TRUE(report.userVersion.isEmpty());
    EXPECT_TRUE(report.complete) << report.failedStatements.join(QStringLiteral("\n")).toStdString();
    dbtest::Connection c(userPath());
    // The other P_PARAM value, 7, must survive the added column; the expected row is the model's
    // version followed by "|7".
    EXPECT_EQ(c.table(QStringLiteral("SELECT DBVERSION, VIN_DEMO_MAXIDX FROM P_PARAM")),
              version(modelPath()).toStdString() + "|7");
}

// A step the engine refuses fails the whole upgrade: the database keeps its
// version and schema, even the steps that succeeded on the copy are not
// applied, no work file stays behind and the next start tries again.
struct RefusedCase {
    const char* name;
    const char* modelSql; // run on the model first, when set
    const char* userSql;
    // A name that the single failed statement's text must contain.
    const char* refusedObject;
    const char* reasonWord; // a word of the engine's reason
};

// Each case makes exactly one upgrade step fail. Where the user SQL drops V_ACCORDS, a successful
// run would recreate it, so its absence afterwards shows nothing was applied. Model SQL sets
// DBVERSION to 'next' so the versions differ.
const RefusedCase kRefusedCases[] = {
    // A key column holding NULL can neither become NOT NULL nor take its key.
    {"KeyColumnHoldingNull", nullptr,
     "DROP TABLE CUVEES; DROP VIEW V_ACCORDS; COMMIT;"
     "CREATE TABLE CUVEES (CUV_IDX INTEGER, CUV_NOM VARCHAR(400)); COMMIT;"
     "INSERT INTO CUVEES VALUES (NULL, 'no key'); UPDATE P_PARAM SET DBVERSION = '1.0';",
     "PK_CUVEES", "CUV_IDX"},
    // The model's new table has the name of a view of the user's.
    {"NewTableNamedLikeAUsersView",
     "CREATE TABLE CAVE_NOTES (NOTE_IDX INTEGER NOT NULL, NOTE_TEXTE VARCHAR(200)); COMMIT;"
     "UPDATE P_PARAM SET DBVERSION = 'next';",
     "DROP VIEW V_ACCORDS; COMMIT;"
     "CREATE VIEW CAVE_NOTES AS SELECT AMIS_IDX, AMIS_PRENOMNOM FROM AMIS; COMMIT;"
     "INSERT INTO AMIS VALUES (1, 'Alice Martin');",
     "CAVE_NOTES", "CAVE_NOTES"},
    // A new unique index over values the user holds twice.
    {"UniqueIndexOverDuplicates",
     "CREATE UNIQUE INDEX UX_AMIS_NOM ON AMIS (AMIS_PRENOMNOM); COMMIT; UPDATE P_PARAM SET DBVERSION = 'next';",
     "DROP VIEW V_ACCORDS; COMMIT;"
     "INSERT INTO AMIS VALUES (1, 'Alice Martin'); INSERT INTO AMIS VALUES (2, 'Alice Martin');",
     "UX_AMIS_NOM", "duplicate"},
};

class RefusedStatement : public UpgradeFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStatement, KeepsTheDatabaseAsItWas)
{
    const RefusedCase& c = GetParam();
    if (c.modelSql)
        run(modelPath(), text(c.modelSql));
    buildUserDatabase(text(c.userSql));
    const QString versionBefore = version(userPath());

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.ran);
    EXPECT_FALSE(report.complete);
    // The report must hold only the refused statement.
    ASSERT_EQ(report.failedStatements.size(), 1);
    EXPECT_TRUE(report.failedStatements.first().contains(QLatin1String(c.refusedObject)))
        << report.failedStatements.first().toStdString();
    // The engine's own reason follows the statement.
    const QString reason = report.failedStatements.first().section(QStringLiteral("\n-> "), 1);
    EXPECT_TRUE(reason.contains(QLatin1String(c.reasonWord), Qt::CaseInsensitive))
        << report.failedStatements.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(WorkCopy::pathFor(userPath())));

    EXPECT_EQ(version(userPath()), versionBefore);
    EXPECT_EQ(readSchema(userPath()).view(QStringLiteral("V_ACCORDS")), nullptr);
    // The version was not raised, so the next call runs the upgrade again.
    EXPECT_TRUE(UpgradeDatabaseSchema().ran);
}

// The name lambda makes each case's name the test suffix, e.g.
// RefusedStatement.KeepsTheDatabaseAsItWas/KeyColumnHoldingNull under the SchemaUpgrade prefix.
INSTANTIATE_TEST_SUITE_P(SchemaUpgrade, RefusedStatement, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The model gains a domain, a column in it, and a view that another view is
// built on changes shape: the dependent view of the user is rebuilt with it.
// A statement the engine refuses only at commit leaves no transaction open
// behind it: one would keep its locks and the connection from closing.
TEST_F(SchemaUpgradeTest, StatementRefusedAtCommitLeavesNoTransactionOpen)
{
    // Two AMIS rows with the same name make the unique index below fail.
    buildUserDatabase(QStringLiteral("INSERT INTO AMIS VALUES (1, 'Alice Martin');"
                                     "INSERT INTO AMIS VALUES (2, 'Alice Martin');"));
    UpgradeConnection user(userPath());
    ASSERT_TRUE(user.isOpen());

    // ExecDDL is called directly on a fresh upgrade connection, outside any upgrade.
    const Status done = ExecDDL(user.db(), QStringLiteral("CREATE UNIQUE INDEX UX_AMIS_NOM ON AMIS (AMIS_PRENOMNOM)"));

    ASSERT_FALSE(done.ok());
    EXPECT_TRUE(done.error().contains(QLatin1String("duplicate"), Qt::CaseInsensitive)) << done.error().toStdString();
    QSqlQuery q(user.db());
    // MON$TRANSACTIONS filtered by CURRENT_CONNECTION lists this attachment's open transactions. A
    // count of 1 means the refused DDL left none behind.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                                      "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 1); // the counting query's own
}

TEST_F(SchemaUpgradeTest, NewDomainAndReshapedViewWithDependents)
{
    // The model gains the domain D_GRADE with default 'A' and NOT NULL, adds column AMIS_GRADE of
    // that domain, and reshapes V_BASE to select it. Version 'next' makes the run happen.
    run(modelPath(), QStringLiteral("CREATE DOMAIN D_GRADE AS VARCHAR(8) DEFAULT 'A' NOT NULL; COMMIT;"
                                    "ALTER TABLE AMIS ADD AMIS_GRADE D_GRADE; COMMIT;"
                                    "CREATE OR ALTER VIEW V_BASE AS SELECT AMIS_IDX, AMIS_GRADE FROM AMIS; COMMIT;"
                                    "CREATE OR ALTER VIEW V_TOP AS SELECT * FROM V_BASE; COMMIT;"
                                    "UPDATE P_PARAM SET DBVERSION = 'next';"));
    // The user's V_BASE has a different second column, and V_MINE depends on it through V_TOP.
    // V_BASE therefore cannot change until its dependents are dropped and rebuilt.
    buildUserDatabase(
        QStringLiteral("CREATE VIEW V_BASE AS SELECT AMIS_IDX, AMIS_PRENOMNOM AS OLD_NAME FROM AMIS; COMMIT;"
                       "CREATE VIEW V_TOP AS SELECT * FROM V_BASE; COMMIT;"
                       "CREATE VIEW V_MINE AS SELECT AMIS_IDX FROM V_TOP; COMMIT;"
                       "INSERT INTO AMIS VALUES (1, 'Alice Martin');"));

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.complete) << report.failedStatements.join(QStringLiteral("\n---\n")).toStdString();
    const Schema user = readSchema(userPath());
    expectSchemaContains(user, readSchema(modelPath()));
    // V_MINE is the user's own view, not in the model; it must be rebuilt, not lost.
    ASSERT_NE(user.view(QStringLiteral("V_MINE")), nullptr);
    dbtest::Connection c(userPath());
    // The existing row gets the domain default 'A' in the new NOT NULL column.
    EXPECT_EQ(c.table(QStringLiteral("SELECT AMIS_IDX, AMIS_GRADE FROM V_TOP")), "1|A");
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT AMIS_IDX FROM V_MINE")).toInt(), 1);
}

// A column whose type differs from the model's is left as the user has it,
// with its values, and does not hold the upgrade back.
TEST_F(SchemaUpgradeTest, ColumnOfAnotherTypeIsLeftAsItIs)
{
    // Widens AMIS_PRENOMNOM to 2000 characters so its type differs from the model's.
    buildUserDatabase(
        QStringLiteral("ALTER TABLE AMIS ALTER AMIS_PRENOMNOM TYPE VARCHAR(2000); COMMIT;"
                       "INSERT INTO AMIS VALUES (1, 'Alice Martin'); UPDATE P_PARAM SET DBVERSION = '1.0';"));
    const Schema model = readSchema(modelPath());
    const Table* modelTable = model.table(QStringLiteral("AMIS"));
    ASSERT_NE(modelTable, nullptr);
    // Reads the model's column definition before the upgrade, to show afterwards that the user's
    // differs.
    const QString modelType = modelTable->field(QStringLiteral("AMIS_PRENOMNOM"))->definition();

    const UpgradeReport report = UpgradeDatabaseSchema();

    EXPECT_TRUE(report.complete) << report.failedStatements.join(QStringLiteral("\n")).toStdString();
    const Schema user = readSchema(userPath());
    const QString userType = user.table(QStringLiteral("AMIS"))->field(QStringLiteral("AMIS_PRENOMNOM"))->definition();
    EXPECT_NE(userType, modelType);
    EXPECT_TRUE(userType.contains(QLatin1String("2000"))) << userType.toStdString();
    dbtest::Connection c(userPath());
    EXPECT_EQ(c.table(QStringLiteral("SELECT AMIS_IDX, AMIS_PRENOMNOM FROM AMIS")), "1|Alice Martin");
    EXPECT_EQ(version(userPath()), version(modelPath()));
}

TEST_F(SchemaUpgradeTest, MissingModelOrDatabaseDoesNothing)
{
    buildUserDatabase(QStringLiteral("UPDATE P_PARAM SET DBVERSION = '1.0';"));
    // With the model file removed, the upgrade does not run and the version stays '1.0'.
    QFile::remove(modelPath());
    EXPECT_FALSE(UpgradeDatabaseSchema().ran);
    EXPECT_EQ(version(userPath()), QStringLiteral("1.0"));

    QStringList messages;
    // The sink captures messages into a local list. It is reset afterwards so no later message is
    // written into the list after it is gone.
    setMessageSink([&](const QString& t) { messages << t; });
    // CopyReferenceRows also fails without the model and reports the missing path in one message.
    EXPECT_FALSE(CopyReferenceRows(QStringLiteral("L_CONCOURS"), QStringLiteral("CON_DEFAUT")));
    setMessageSink(nullptr);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Model Database not found : ") + globals().dataFolder +
                                    QStringLiteral("DBREF.DAT")});
}

// A model database that is there but cannot be used (cut short) gives way to
// the program folder's copy; when no copy can be used, the upgrade says so
// once, naming each, and leaves the database as it was.
TEST_F(SchemaUpgradeTest, UnusableModelGivesWayToTheProgramFoldersOrIsNamed)
{
    enum class Copy { Good, CutShort, None };
    const struct {
        const char* name;
        Copy inData;
        Copy inProgram;
    } cases[] = {
        {"data folder's cut short, program folder's good", Copy::CutShort, Copy::Good},
        {"both cut short", Copy::CutShort, Copy::CutShort},
        {"data folder's cut short, none in the program folder", Copy::CutShort, Copy::None},
        {"none in the data folder, program folder's good", Copy::None, Copy::Good},
    };
    // Keeps the model's bytes to build each case's copies and to restore the model file at the
    // end.
    const QByteArray model = cave::test::readFile(modelPath());
    const QString modelVersion = version(modelPath());
    const QString programFolder = cave::test::makeTempFolder(QStringLiteral("program"));
    const QString inProgram = programFolder + QStringLiteral("DBREF.DAT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildUserDatabase(QStringLiteral("UPDATE P_PARAM SET DBVERSION = '1.0';"));
        // Writes the whole model, its first 8192 bytes as a cut-short copy, or nothing.
        const auto place = [&](const QString& path, Copy copy) {
            QFile::remove(path);
            if (copy != Copy::None) {
                // A failed ASSERT here returns only from the lambda, not from the test.
                ASSERT_TRUE(cave::test::writeFile(path, copy == Copy::Good ? model : model.left(8192)));
            }
        };
        place(modelPath(), c.inData);
        place(inProgram, c.inProgram);
        // The program folder is set only around the call and cleared afterwards, so later cases
        // and tests do not use it.
        globals().applicationFolder = programFolder;
        QStringList messages;
        setMessageSink([&](const QString& t) { messages << t; });
        const UpgradeReport report = UpgradeDatabaseSchema();
        setMessageSink(nullptr);
        globals().applicationFolder.clear();
        // In every case the data folder's copy is cut short or missing, so only the program
        // folder's copy decides the outcome.
        if (c.inProgram == Copy::Good) {
            EXPECT_TRUE(report.complete) << report.failedStatements.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(version(userPath()), modelVersion);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_FALSE(report.ran);
            EXPECT_EQ(version(userPath()), QStringLiteral("1.0"));
            ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(messages[0].contains(modelPath())) << messages[0].toStdString();
            // The program folder's path appears in the message only when a cut-short copy is
            // there. With no copy there, it is not named.
            EXPECT_EQ(messages[0].contains(inProgram), c.inProgram == Copy::CutShort) << messages[0].toStdString();
        }
    }
    // Restores the model file that the cases overwrote or removed.
    ASSERT_TRUE(cave::test::writeFile(modelPath(), model));
}

// A user's own row holding the key of a model default keeps its key and its
// text; the other defaults are replaced, so the upgrade can finish.
TEST_F(SchemaUpgradeTest, ReferenceRowsLeaveAUsersRowOfTheSameKey)
{
    dbtest::Connection model(modelPath());
    const int lastKey =
        model.scalar(QStringLiteral("SELECT MAX(CON_IDX) FROM L_CONCOURS WHERE CON_DEFAUT = 1")).toInt();
    ASSERT_GT(lastKey, 1);
    // Renames every default to 'Old', then turns the row with the last default key into a user
    // row, 'Mine', with CON_DEFAUT 0.
    buildUserDatabase(QStringLiteral("UPDATE L_CONCOURS SET CON_LIBELLE = 'Old' WHERE CON_DEFAUT = 1;"
                                     "UPDATE L_CONCOURS SET CON_LIBELLE = 'Mine', CON_DEFAUT = 0 WHERE CON_IDX = %1;")
                          .arg(lastKey));

    // Called directly on L_CONCOURS, with CON_DEFAUT as the column marking the defaults.
    EXPECT_TRUE(CopyReferenceRows(QStringLiteral("L_CONCOURS"), QStringLiteral("CON_DEFAUT")));
    dbtest::Connection user(userPath());
    EXPECT_EQ(
        user.scalar(QStringLiteral("SELECT CON_LIBELLE FROM L_CONCOURS WHERE CON_IDX = %1").arg(lastKey)).toString(),
        QStringLiteral("Mine"));
    // No 'Old' text remains: every other default was replaced by the model's row.
    EXPECT_EQ(user.scalar(QStringLiteral("SELECT COUNT(*) FROM L_CONCOURS WHERE CON_LIBELLE = 'Old'")).toInt(), 0);
    // One default fewer than the model: the key held by the user's row is not inserted again as a
    // default.
    EXPECT_EQ(user.scalar(QStringLiteral("SELECT COUNT(*) FROM L_CONCOURS WHERE CON_DEFAUT = 1")).toInt(),
              model.scalar(QStringLiteral("SELECT COUNT(*) FROM L_CONCOURS WHERE CON_DEFAUT = 1")).toInt() - 1);
}

} // namespace cave::upgrade::test
