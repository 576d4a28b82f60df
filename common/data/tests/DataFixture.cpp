/*
 * Builds a Firebird template database from kTestSchema once per test process by running isql-fb on
 * a generated script, then gives each test its own copy in a fresh temporary folder. SetUp points
 * the module globals at that folder and the default credentials, sends message boxes to a text
 * file through an environment variable, installs the data error boxes and connects a TDM_Objet on
 * the copy. TearDown undoes these steps, releasing the module before it clears the error sink, the
 * environment and the globals. boxes reads the recorded box lines, secondModule opens another
 * connection on the same copy, and refuseCommit arms the schema's commit trigger for one
 * transaction.
 */
#include "DataFixture.h"

#include "DataErrorBoxes.h"
#include "DataErrorSink.h"
#include "Globals.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace cave::test {

// Column types span integers, fixed-point numerics, doubles, dates, times, timestamps, text and
// binary blobs and booleans. LIENS and DRAPEAUX have no primary key, and AUDITONLY holds only
// audit columns. SET TERM switches the statement terminator to ^ so the semicolons inside the
// trigger body do not end the isql statement early. The trigger raises E_COMMIT_REFUSED at commit
// only when the transaction's REFUSE_COMMIT context variable is '1'.
const char* const kTestSchema = R"sql(
CREATE TABLE P_COMPTEUR (CPT_NOM VARCHAR(60) NOT NULL PRIMARY KEY, CPT_VALEUR INTEGER);
CREATE TABLE VINS (
  VIN_IDX INTEGER NOT NULL PRIMARY KEY,
  VIN_DOMAINE_CHATEAU VARCHAR(200),
  VIN_MILLESIME SMALLINT,
  VIN_PRIX NUMERIC(15,2),
  VIN_TAUX DOUBLE PRECISION,
  VIN_DATE DATE,
  VIN_MAJ TIMESTAMP,
  VIN_HEURE TIME,
  VIN_REMARQUE BLOB SUB_TYPE 1,
  DATE_CREAT TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  NOM_CREAT VARCHAR(40) DEFAULT 'setup');
CREATE TABLE PHOTOS (PHO_IDX INTEGER NOT NULL PRIMARY KEY, PHO_DATA BLOB SUB_TYPE 0);
CREATE TABLE AUDITONLY (AUD_IDX INTEGER NOT NULL PRIMARY KEY, DATE_CREAT TIMESTAMP, NOM_CREAT VARCHAR(40));
CREATE TABLE LIENS (LIE_A INTEGER NOT NULL, LIE_B VARCHAR(20) NOT NULL, LIE_TXT VARCHAR(50));
CREATE TABLE DRAPEAUX (DRA_IDX INTEGER, DRA_ACTIF BOOLEAN);
CREATE VIEW V_VINS AS SELECT VIN_IDX, VIN_DOMAINE_CHATEAU FROM VINS;
CREATE EXCEPTION E_COMMIT_REFUSED 'commit refused for the test';
SET TERM ^ ;
CREATE TRIGGER T_REFUSE_COMMIT ON TRANSACTION COMMIT AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT') = '1') THEN EXCEPTION E_COMMIT_REFUSED;
END^
SET TERM ; ^
)sql";

namespace {

QString quotedPath(QString path)
{
    return QLatin1Char('\'') + path.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Built once per test process, copied for each test.
QString templateDatabase()
{
    // A function-local static runs its lambda only on the first call, so the schema is built once
    // and every later test copies the same file. A build error is reported with ADD_FAILURE
    // against the test that asked first, and the path is returned even then.
    static const QString path = [] {
        const QString p = makeTempFolder(QStringLiteral("fbtemplate")) + QStringLiteral("template.fdb");
        const QString error = createFirebirdDatabase(p, QString::fromUtf8(kTestSchema));
        if (!error.isEmpty())
            ADD_FAILURE() << error.toStdString();
        return p;
    }();
    return path;
}

} // namespace

QString createFirebirdDatabase(const QString& path, const QString& ddl)
{
    // An earlier file at the path is removed first, because CREATE DATABASE will not overwrite an
    // existing file.
    QFile::remove(path);
    // The credentials are quoted the same way as the path. The DDL is inserted as given, and the
    // trailing COMMIT makes it durable before isql exits.
    const QString script = QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE %1 USER %2 PASSWORD %3 "
                                          "DEFAULT CHARACTER SET NONE;\n%4\nCOMMIT;\n")
                               .arg(quotedPath(path), quotedPath(QString::fromLatin1(kDefaultDatabaseUser)),
                                    quotedPath(QString::fromLatin1(kDefaultDatabasePassword)), ddl);
    // The script is written next to the database as "<path>.sql" and left there after the run.
    const QString scriptPath = path + QStringLiteral(".sql");
    if (!writeFile(scriptPath, script.toUtf8()))
        return QStringLiteral("cannot write ") + scriptPath;
    QProcess isql;
    // Merged channels let readAll return isql's error messages together with its normal output.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // -b makes isql stop at the first error with a nonzero exit code, -q suppresses its banner,
    // and -i names the script file.
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-b"), QStringLiteral("-q"), QStringLiteral("-i"), scriptPath});
    // A 60-second timeout, a crash and a nonzero exit code all count as failure, and each returns
    // isql's output as the error text.
    if (!isql.waitForFinished(60000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return QStringLiteral("isql-fb failed: ") + QString::fromUtf8(isql.readAll());
    return {};
}

void DataFixture::SetUp()
{
    m_folder = makeTempFolder(QStringLiteral("data"));
    // ASSERT_TRUE in a void method returns from SetUp on failure, so the globals and the
    // connection below are skipped when the copy fails.
    ASSERT_TRUE(copyFile(templateDatabase(), m_folder + QStringLiteral("cave.dat")));
    resetGlobals();
    Globals& g = globals();
    g.dataFolder = m_folder;
    g.applicationFolder = m_folder;
    g.databaseUser = QString::fromLatin1(kDefaultDatabaseUser);
    g.databasePassword = QString::fromLatin1(kDefaultDatabasePassword);
    g.applicationTitle = QStringLiteral("Corkhaven");
    m_boxFile = m_folder + QStringLiteral("boxes.txt");
    // Boxes shown from here on are appended to m_boxFile instead of being displayed, and boxes()
    // reads them back.
    qputenv("CORKHAVEN_MSGBOX", m_boxFile.toUtf8());
    ui::installDataErrorBoxes();
    // The module is created and connected last, after the globals it reads are filled.
    m_dm = std::make_unique<TDM_Objet>();
    ASSERT_TRUE(m_dm->ConnectDatabase());
}

void DataFixture::TearDown()
{
    // The data module is destroyed first, while the error sink and environment are still as SetUp
    // left them.
    m_dm.reset();
    setDataErrorSink({});
    qunsetenv("CORKHAVEN_MSGBOX");
    qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
    resetGlobals();
}

QStringList DataFixture::boxes() const
{
    // The file holds one box per line, and SkipEmptyParts drops the empty piece after the final
    // newline.
    return QString::fromUtf8(readFile(m_boxFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void DataFixture::refuseCommit(TDM_Objet& dm)
{
    // A USER_TRANSACTION context variable lives only as long as dm's current transaction, so only
    // that transaction's commit is refused by T_REFUSE_COMMIT.
    ASSERT_TRUE(dm.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE x INTEGER; BEGIN "
                                          "x = RDB$SET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT', '1'); END")));
}

// EXPECT_TRUE is used because the ASSERT macros can only be used in functions returning void. The
// module is returned even when it failed to connect.
std::unique_ptr<TDM_Objet> DataFixture::secondModule() const
{
    auto dm = std::make_unique<TDM_Objet>();
    EXPECT_TRUE(dm->ConnectDatabase());
    return dm;
}

} // namespace cave::test
