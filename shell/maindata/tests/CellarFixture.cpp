/*
 * Gives each test a fresh copy of the built model database in a temporary folder. The globals
 * point there, message boxes are routed to a file there, and a new TDM_Objet becomes DM_Objet.
 * TearDown undoes these in reverse order. exec and scalar open their own connection to the file at
 * each call, so they see only committed data.
 */
#include "CellarFixture.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "TestSupport.h"

namespace cave::maindata::test {

void CellarFixture::SetUp()
{
    m_folder = cave::test::makeTempFolder(QStringLiteral("cellar"));
    // Without the built model there is nothing to copy, and the test stops here.
    ASSERT_TRUE(cave::test::copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("cave.dat")))
        << "build the databases target first";
    resetGlobals();
    Globals& g = globals();
    g.applicationFolder = m_folder;
    g.dataFolder = m_folder;
    g.databaseUser = dbtest::databaseUser();
    g.databasePassword = dbtest::databasePassword();
    qputenv("CORKHAVEN_MSGBOX", (m_folder + QStringLiteral("boxes.txt")).toUtf8());
    m_dm = std::make_unique<TDM_Objet>();
    // Helpers that use the global DM_Objet reach this test's module.
    DM_Objet = m_dm.get();
}

void CellarFixture::TearDown()
{
    // Clears the global before destroying the module it points to.
    DM_Objet = nullptr;
    m_dm.reset();
    qunsetenv("CORKHAVEN_MSGBOX");
    resetGlobals();
}

void CellarFixture::exec(const QStringList& statements)
{
    dbtest::Connection c(m_folder + QStringLiteral("cave.dat"));
    ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
    for (const QString& sql : statements)
        ASSERT_TRUE(c.exec(sql)) << sql.toStdString() << ": " << c.lastError().toStdString();
}

QVariant CellarFixture::scalar(const QString& sql)
{
    dbtest::Connection c(m_folder + QStringLiteral("cave.dat"));
    return c.scalar(sql);
}

} // namespace cave::maindata::test
