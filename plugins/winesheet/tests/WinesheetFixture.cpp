#include "WinesheetFixture.h"

#include "DataErrorBoxes.h"
#include "DataErrorSink.h"
#include "Globals.h"
#include "TestSupport.h"

#include <QFile>

#include <cstdlib>

namespace cave::winesheet::test {

void WinesheetFixture::SetUp()
{
    resetGlobals();
    m_data = cave::test::makeTempFolder(QStringLiteral("data")) + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(dbtest::builtStarterPath(), databasePath()));
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    Globals& g = globals();
    g.applicationFolder = QStringLiteral(CAVE_TEST_APP_DIR);
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.dataFolder = m_data;
    g.databaseUser = dbtest::databaseUser();
    g.databasePassword = dbtest::databasePassword();
    g.languageFile = QStringLiteral("English.ISL");
    m_boxFile = m_data + QStringLiteral("boxes.txt");
    setenv("CORKHAVEN_MSGBOX", m_boxFile.toLocal8Bit().constData(), 1);
    ui::installDataErrorBoxes();
    m_dm = std::make_unique<TDM_Objet>();
    DM_Objet = m_dm.get();
    ASSERT_TRUE(m_dm->ConnectDatabase());
}

void WinesheetFixture::TearDown()
{
    DM_Objet = nullptr;
    m_dm.reset();
    setDataErrorSink({});
    unsetenv("CORKHAVEN_MSGBOX");
    resetGlobals();
}

QString WinesheetFixture::databasePath() const
{
    return m_data + QStringLiteral("cave.dat");
}

QStringList WinesheetFixture::boxes() const
{
    const QString text = QString::fromUtf8(cave::test::readFile(m_boxFile));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::string WinesheetFixture::rows(const QString& sql)
{
    m_dm->commit();
    dbtest::Connection c(databasePath());
    return c.table(sql);
}

QVariant WinesheetFixture::scalar(const QString& sql)
{
    m_dm->commit();
    dbtest::Connection c(databasePath());
    return c.scalar(sql);
}

bool WinesheetFixture::exec(const QString& sql)
{
    return m_dm->ExecSql(sql);
}

} // namespace cave::winesheet::test
