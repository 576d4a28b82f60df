/*
 * A gtest fixture whose SetUp builds a database of the chosen kind in a fresh temporary folder,
 * points the globals at that folder, sends message boxes to a file and installs its own TDM_Objet
 * as DM_Objet, connecting when asked. TearDown undoes these steps. exec() and scalar() each open
 * their own connection on the database file.
 */
#include "DatabaseSandbox.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "TestSupport.h"

namespace cave::test {

namespace {

// Returns an error text, empty on success. Model and Starter copy built files, Schema runs the
// schema and data scripts, and Empty creates a database with no scripts.
QString createDatabase(SandboxOptions::Database kind, const QString& path)
{
    using Database = SandboxOptions::Database;
    switch (kind) {
    case Database::Model:
    case Database::Starter: {
        const QString source = kind == Database::Model ? dbtest::builtModelPath() : dbtest::builtStarterPath();
        return copyFile(source, path) ? QString()
                                      : QStringLiteral("cannot copy %1: build the databases target first").arg(source);
    }
    case Database::Schema:
        return dbtest::createDatabase(path, dbtest::schemaFiles() + dbtest::dataFiles());
    case Database::Empty:
        return dbtest::createDatabase(path, {});
    }
    // Reached only for a kind that matches none of the cases, and it reports no error.
    return {};
}

} // namespace

void DatabaseSandbox::SetUp()
{
    m_folder = makeTempFolder(QStringLiteral("sandbox"));
    const QString error = createDatabase(m_options.database, databasePath());
    // A fatal assertion returns from SetUp, so the globals and DM_Objet are left untouched.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    if (m_options.modelBeside) {
        ASSERT_TRUE(copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("DBREF.DAT")));
    }
    resetGlobals();
    Globals& g = globals();
    g.applicationFolder = m_folder;
    g.imagesFolder = m_folder + QStringLiteral("Images/");
    g.dataFolder = m_folder;
    g.databaseUser = dbtest::databaseUser();
    g.databasePassword = dbtest::databasePassword();
    g.applicationTitle = QStringLiteral("Corkhaven");
    // boxes() reads this file back as its non-empty lines.
    qputenv("CORKHAVEN_MSGBOX", boxFile().toUtf8());
    m_dm = std::make_unique<TDM_Objet>();
    DM_Objet = m_dm.get();
    if (m_options.connect) {
        const Status connected = m_dm->ConnectDatabase();
        ASSERT_TRUE(connected.ok()) << connected.error().toStdString();
    }
}

void DatabaseSandbox::TearDown()
{
    // Nulled only while it still points at this object, so DM_Objet never keeps pointing at the
    // one about to be destroyed.
    if (DM_Objet == m_dm.get())
        DM_Objet = nullptr;
    m_dm.reset();
    qunsetenv("CORKHAVEN_MSGBOX");
    // Also clears an answer variable that a test may have set.
    qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
    resetGlobals();
}

QStringList DatabaseSandbox::boxes() const
{
    return QString::fromUtf8(readFile(boxFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void DatabaseSandbox::exec(const QStringList& statements)
{
    // A separate connection from m_dm, closed when the call returns.
    dbtest::Connection c(databasePath());
    ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
    for (const QString& sql : statements)
        ASSERT_TRUE(c.exec(sql)) << sql.toStdString() << ": " << c.lastError().toStdString();
}

QVariant DatabaseSandbox::scalar(const QString& sql)
{
    dbtest::Connection c(databasePath());
    return c.scalar(sql);
}

} // namespace cave::test
