/*
 * Prepares each test on the sandbox database: base SetUp first, then the program folder, images
 * folder and English language file in the globals, the box file, and the data-error boxes.
 * TearDown clears the error sink before the sandbox goes. rows reads through a connection of its
 * own, and exec goes through m_dm.
 */
#include "WinesheetFixture.h"

#include "DataErrorBoxes.h"
#include "DataErrorSink.h"
#include "Globals.h"

namespace cave::winesheet::test {

WinesheetFixture::WinesheetFixture() : DatabaseSandbox({cave::test::SandboxOptions::Database::Starter, false, true})
{
}

void WinesheetFixture::SetUp()
{
    DatabaseSandbox::SetUp();
    Globals& g = globals();
    g.applicationFolder = QStringLiteral(CAVE_TEST_APP_DIR);
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.languageFile = QStringLiteral("English.ISL");
    m_boxFile = boxFile();
    ui::installDataErrorBoxes();
}

void WinesheetFixture::TearDown()
{
    setDataErrorSink({});
    DatabaseSandbox::TearDown();
}

std::string WinesheetFixture::rows(const QString& sql)
{
    dbtest::Connection c(databasePath());
    return c.table(sql);
}

bool WinesheetFixture::exec(const QString& sql)
{
    return m_dm->ExecSql(sql);
}

} // namespace cave::winesheet::test
