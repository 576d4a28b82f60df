#include "MainWindowFixture.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "InitApp.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace cave::shell::test {

void MainWindowFixture::SetUp()
{
    m_folder = cave::test::makeTempFolder(QStringLiteral("mainwindow"));
    ASSERT_TRUE(cave::test::copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("cave.dat")))
        << "build the databases target first";
    ASSERT_TRUE(cave::test::copyFile(dbtest::builtModelPath(), m_folder + QStringLiteral("DBREF.DAT")));
    QDir().mkpath(imagesFolder());
    QFile::remove(settings::settingsFilePath());
    resetGlobals();
    Globals& g = globals();
    g.applicationFolder = cave::test::appFolder();
    g.imagesFolder = imagesFolder();
    g.dataFolder = m_folder;
    g.labelPicturesFolder.clear();
    g.databaseUser = dbtest::databaseUser();
    g.databasePassword = dbtest::databasePassword();
    g.languageCode = QStringLiteral("EN");
    g.languageFile = QStringLiteral("English.ISL");
    g.applicationTitle = QStringLiteral("Corkhaven");
    const QString global = QStringLiteral("GlobalSettings");
    settings::IniWriteBool(global, QStringLiteral("FirstStart"), false);
    settings::IniWriteBool(global, QStringLiteral("DisplayStatsAtStartup"), false);
    settings::IniWriteBool(global, QStringLiteral("AutoBackup"), false);
    settings::IniWriteBool(global, QStringLiteral("OneBackupPerDay"), false);
    settings::IniWriteString(global, QStringLiteral("Language"), QStringLiteral("EN"));
    qputenv("CORKHAVEN_MSGBOX", (m_folder + QStringLiteral("boxes.txt")).toUtf8());
    // The window frees the shared data module when it closes, as in the program.
    DM_Objet = new TDM_Objet();
    EXPECT_TRUE(DM_Objet->ConnectDatabase());
}

void MainWindowFixture::TearDown()
{
    m_window.reset();
    releaseSharedDataModule();
    qunsetenv("CORKHAVEN_MSGBOX");
    resetGlobals();
}

TF_Main& MainWindowFixture::window()
{
    if (!m_window)
        m_window = std::make_unique<TF_Main>();
    return *m_window;
}

TF_Main& MainWindowFixture::activatedWindow()
{
    window().FormActivate();
    processEvents();
    return *m_window;
}

void MainWindowFixture::exec(const QStringList& statements)
{
    dbtest::Connection c(m_folder + QStringLiteral("cave.dat"));
    ASSERT_TRUE(c.isOpen()) << c.lastError().toStdString();
    for (const QString& sql : statements)
        ASSERT_TRUE(c.exec(sql)) << sql.toStdString() << ": " << c.lastError().toStdString();
}

QVariant MainWindowFixture::scalar(const QString& sql)
{
    dbtest::Connection c(m_folder + QStringLiteral("cave.dat"));
    return c.scalar(sql);
}

QString MainWindowFixture::wine(int key, const QString& name, int stock, const QDate& bought)
{
    const QString date = bought.isValid() ? bought.toString(QStringLiteral("''MM/dd/yyyy''")) : QStringLiteral("NULL");
    exec({QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau, vin_qte) VALUES (%1, '%2', %3)")
              .arg(key)
              .arg(name)
              .arg(stock),
          QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_date, ent_qte) VALUES (%1, %2, %3, %4)")
              .arg(++m_purchase)
              .arg(key)
              .arg(date)
              .arg(stock)});
    return name;
}

QStringList MainWindowFixture::boxes() const
{
    return QString::fromUtf8(cave::test::readFile(m_folder + QStringLiteral("boxes.txt")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void processEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace cave::shell::test
