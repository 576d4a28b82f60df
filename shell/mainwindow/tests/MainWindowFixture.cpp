/*
 * Runs a main-window test on a sandboxed database. SetUp hands the sandbox's data module to the
 * global DM_Objet, creates the images folder, deletes the settings file and writes fresh globals
 * and settings. window() builds the TF_Main lazily, so a test must seed the database before its
 * first call. TearDown destroys the window, then releases the shared data module, then the
 * sandbox. wine() seeds a wine and one purchase.
 */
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
    DatabaseSandbox::SetUp();
    // The window frees the shared data module when it closes, as in the program.
    DM_Objet = m_dm.release();
    QDir().mkpath(imagesFolder());
    // Deleting the file first means the settings written below are the only ones present.
    QFile::remove(settings::settingsFilePath());
    Globals& g = globals();
    g.applicationFolder = cave::test::appFolder();
    g.imagesFolder = imagesFolder();
    g.labelPicturesFolder.clear();
    g.languageCode = QStringLiteral("EN");
    g.languageFile = QStringLiteral("English.ISL");
    const QString global = QStringLiteral("GlobalSettings");
    settings::IniWriteBool(global, QStringLiteral("FirstStart"), false);
    settings::IniWriteBool(global, QStringLiteral("DisplayStatsAtStartup"), false);
    settings::IniWriteBool(global, QStringLiteral("AutoBackup"), false);
    settings::IniWriteBool(global, QStringLiteral("OneBackupPerDay"), false);
    settings::IniWriteString(global, QStringLiteral("Language"), QStringLiteral("EN"));
}

void MainWindowFixture::TearDown()
{
    // The window goes first because closing it frees the shared data module; the release and the
    // sandbox teardown follow in that order.
    m_window.reset();
    releaseSharedDataModule();
    DatabaseSandbox::TearDown();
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

QString MainWindowFixture::wine(int key, const QString& name, int stock, const QDate& bought)
{
    // In Qt date formats '' yields a literal quote, so QDate(2020, 1, 1) becomes '01/01/2020' as
    // an SQL string; an invalid date becomes the unquoted NULL.
    const QString date = bought.isValid() ? bought.toString(QStringLiteral("''MM/dd/yyyy''")) : QStringLiteral("NULL");
    // Purchase keys come from the pre-incremented counter: 1001, 1002 and so on, one per call
    // within a test.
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

void processEvents()
{
    // Several passes, so that events posted while earlier ones are handled also get a turn.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace cave::shell::test
