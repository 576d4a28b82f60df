// The launchers against real plug-in libraries loaded with dlopen: the block
// each one sends, the answers it reads, its failures, and the host's own
// connection and globals around each call.
#include "PluginLaunch.h"
#include "CaveMessages.h"
#include "DM_Objet.h"
#include "DatabaseSandbox.h"
#include "DbTestKit.h"
#include "Globals.h"
#include "PluginLibrary.h"
#include "TestPluginProtocol.h"
#include "TestSupport.h"
#include "TransactionGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>

#include <dlfcn.h>

using namespace cave;
using namespace cave::plugin;

namespace {

// Folder of the built test plug-ins, fixed at build time; each is copied into the program folder
// under the file name a launcher expects.
const QString kTestPluginDir = QStringLiteral(CAVE_TEST_PLUGIN_DIR);

// Stands in for the host's windows: notes the host's connection while the
// plug-in runs, and calls WineRecordGoto as the main window does.
class ProbeWindow : public QWidget {
  public:
    int events = 0;
    bool connectedDuringCall = false;
    int gotoKey = 0;
    bool gotoAnswer = false;
    QStringList caveMessages; // "name wParam" of each registered message received

  protected:
    // Registered cave messages are recorded and consumed; the during-call event samples the host's
    // connection and, when gotoKey is set, calls WineRecordGoto as the main window would while the
    // record is open.
    bool event(QEvent* e) override
    {
        if (win::isCaveMessage(e)) {
            const auto* m = static_cast<const win::CaveMessageEvent*>(e);
            caveMessages << win::cavemessageName(m->message()) + QLatin1Char(' ') + QString::number(m->wParam());
            return true;
        }
        if (e->type() != testplugin::kDuringCallEvent)
            return QWidget::event(e);
        ++events;
        connectedDuringCall = DM_Objet && DM_Objet->connected();
        if (gotoKey != 0)
            gotoAnswer = WineRecordGoto(gotoKey);
        return true;
    }
};

// Field by field, since the tests compare the host's globals before and after a call.
bool sameGlobals(const Globals& a, const Globals& b)
{
    return a.applicationFolder == b.applicationFolder && a.imagesFolder == b.imagesFolder &&
           a.dataFolder == b.dataFolder && a.databaseFileName == b.databaseFileName &&
           a.databaseUser == b.databaseUser && a.databasePassword == b.databasePassword &&
           a.languageCode == b.languageCode && a.languageFile == b.languageFile && a.skinName == b.skinName &&
           a.applicationTitle == b.applicationTitle && a.openMode == b.openMode;
}

class PluginLaunchTest : public cave::test::DatabaseSandbox {
  protected:
    PluginLaunchTest() : DatabaseSandbox({cave::test::SandboxOptions::Database::Empty, false, true}) {}
    void SetUp() override
    {
        DatabaseSandbox::SetUp();
        // The program folder and the data folder differ so each test can check the block names
        // each in its place.
        m_app = makeFolder("app");
        // The sandbox folder, which holds the database, serves as the host's data folder.
        m_data = m_folder;
        m_record = makeFolder("record");
        m_messages = boxFile();
        QDir().mkpath(m_app + QStringLiteral("Reports"));
        // The language file gives DatabaseFileNotFound its text, so a missing library shows "File
        // not found: " followed by the file name.
        ASSERT_TRUE(cave::test::writeFile(m_app + QStringLiteral("English.ISL"),
                                          "[CommonMessages]\nDatabaseFileNotFound=File not found: %1\n"));

        Globals& g = globals();
        g.applicationFolder = m_app;
        g.imagesFolder = m_app + QStringLiteral("Images/");
        g.languageFile = QStringLiteral("English.ISL");
        g.languageCode = QStringLiteral("EN");
        g.skinName = QStringLiteral("Dark");
        g.applicationTitle = QStringLiteral("Corkhaven");

        setApplicationWindow(&m_appWindow);

        // Tells the recorder plug-in where to write the block it received and the facts it saw.
        setenv(testplugin::kRecordFolderVariable, m_record.toLocal8Bit().constData(), 1);
        // Each test starts with the recorder answering "none", which gives the launcher an empty
        // answer.
        answer("none");
    }

    void TearDown() override
    {
        setApplicationWindow(nullptr);
        unsetenv(testplugin::kAnswerVariable);
        DatabaseSandbox::TearDown();
    }

    static QString makeFolder(const char* hint)
    {
        return cave::test::makeTempFolder(QLatin1String(hint)) + QLatin1Char('/');
    }

    static void answer(const char* text) { setenv(testplugin::kAnswerVariable, text, 1); }

    // Copies a test plug-in into the program folder under a library's file name.
    void install(const char* testPlugin, const QString& fileName)
    {
        // Removed first because QFile::copy does not overwrite an existing file.
        const QString target = m_app + fileName;
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(kTestPluginDir + QLatin1String(testPlugin), target)) << testPlugin;
    }
    void installRecorder(const QString& fileName) { install("testplugin_recorder.so", fileName); }

    QByteArray received() const { return cave::test::readFile(m_record + QStringLiteral("block.bin")); }
    QByteArray receivedReport() const { return cave::test::readFile(m_record + QStringLiteral("report.bin")); }
    // Reads the name=value lines the recorder wrote; the last matching line wins, and a missing
    // fact is empty.
    QString fact(const char* name) const
    {
        const QByteArray facts = cave::test::readFile(m_record + QStringLiteral("facts.txt"));
        QString value;
        for (const QByteArray& line : facts.split('\n')) {
            if (line.startsWith(QByteArray(name) + '='))
                value = QString::fromUtf8(line.mid(static_cast<qsizetype>(std::strlen(name)) + 1));
        }
        return value;
    }
    QString messages() const { return QString::fromUtf8(cave::test::readFile(m_messages)); }

    // The lines every form block starts with, built from the fixture's globals and the sandbox
    // database.
    QByteArray commonLines() const
    {
        return ("_DATABASE=" + m_data.toUtf8() + "cave.dat\r\n_DLL=" + m_app.toUtf8() + "fbembed.dll\r\n_USER=" +
                dbtest::databaseUser().toUtf8() + "\r\n_PASSWORD=" + dbtest::databasePassword().toUtf8() +
                "\r\n_CHEMIN_APP=" + m_app.toUtf8() + "\r\n_LANGUAGE_FILE=English.ISL\r\n_CURRENT_SKINNAME=Dark\r\n");
    }

    QString m_app;
    QString m_data;
    QString m_record;
    QString m_messages;
    ProbeWindow m_appWindow;
    ProbeWindow m_owner;
};

} // namespace

TEST(PluginLibraryTest, LibraryNamesMapToTheirFiles)
{
    // Only a trailing ".dll", in any case, becomes ".so" while the rest of the name keeps its
    // case; names without it, such as "a.dll.bak" or "", come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"stock.dll", "stock.so"},         {"rep_cellarlog.dll", "rep_cellarlog.so"},
        {"WINESHEET.DLL", "WINESHEET.so"}, {"notes", "notes"},
        {"a.dll.bak", "a.dll.bak"},        {"", ""},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(libraryFileName(QLatin1String(name)), QLatin1String(file)) << name;
}

TEST_F(PluginLaunchTest, FormCallSendsTheCommonBlockAndRunsWithTheHostDisconnected)
{
    installRecorder(QStringLiteral("typelist.so"));
    const QString result =
        RunFormDll(&m_owner, QStringLiteral("typelist.dll"), true, {QStringLiteral("_TITRE=a\r\n_RESULT=7")});

    // The extra line's own CR and LF each became a space, so "_RESULT=7" stays part of _TITRE and
    // is not read as the answer.
    EXPECT_EQ(received(), commonLines() + "_DOSELECT=1\r\n_TITRE=a  _RESULT=7\r\n");
    EXPECT_EQ(result, QString()); // the plug-in answered nothing
    EXPECT_EQ(m_owner.events, 1);
    // The host's connection was closed while the plug-in ran and is open again afterwards.
    EXPECT_FALSE(m_owner.connectedDuringCall);
    EXPECT_TRUE(DM_Objet->connected());
    // The plug-in's side: its own globals from the block, the host's window
    // adopted, its own data module connected.
    EXPECT_EQ(fact("dataFolder"), m_data);
    // The recorder's globals come from the block: _DATABASE split into data folder and file name,
    // and the images folder under _CHEMIN_APP.
    EXPECT_EQ(fact("databaseFileName"), QStringLiteral("cave.dat"));
    EXPECT_EQ(fact("imagesFolder"), m_app + QStringLiteral("Images/"));
    EXPECT_EQ(fact("languageFile"), QStringLiteral("English.ISL"));
    EXPECT_EQ(fact("skinName"), QStringLiteral("Dark"));
    EXPECT_EQ(fact("adopted"), QStringLiteral("1"));
    EXPECT_EQ(fact("ownDataModuleConnected"), QStringLiteral("1"));
    EXPECT_EQ(messages().toStdString(), std::string());
}

TEST_F(PluginLaunchTest, WrappersSendTheirKeys)
{
    installRecorder(QStringLiteral("stock.so"));
    installRecorder(QStringLiteral("rosterbook.so"));
    installRecorder(QStringLiteral("prod.so"));
    answer("12");

    EXPECT_EQ(OpenStockDll(&m_owner, 31, QStringLiteral("Clos\nX"), true), 12);
    // A line break in the wine name is sent as a space, so the name stays on its line.
    EXPECT_EQ(received(), commonLines() + "_CLE=31\r\n_NOMVIN=Clos X\r\n_SORTIEENCOURS=1\r\n");
    // An empty name is sent as an empty value, not left out.
    EXPECT_EQ(OpenStockDll(&m_owner, 0, QString(), false), 12);
    EXPECT_EQ(received(), commonLines() + "_CLE=0\r\n_NOMVIN=\r\n_SORTIEENCOURS=0\r\n");
    EXPECT_EQ(OpenRosterbookDll(&m_owner, 4, true), 12);
    EXPECT_EQ(received(), commonLines() + "_DOSELECT=1\r\n_ID=4\r\n");
    EXPECT_EQ(OpenProducerDll(&m_owner, 0, false), 12);
    EXPECT_EQ(received(), commonLines() + "_DOSELECT=0\r\n_ID=0\r\n");
    EXPECT_TRUE(DM_Objet->connected());
}

TEST_F(PluginLaunchTest, AnswersAreReadAsIntegers)
{
    installRecorder(QStringLiteral("stock.so"));
    // Trailing spaces are trimmed and negatives kept; an answer that is not a number reads as 0,
    // with no message.
    const std::pair<const char*, int> cases[] = {
        {"42   ", 42}, {"none", 0}, {"abc", 0}, {"long", 0}, {"-3", -3},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        answer(text);
        EXPECT_EQ(OpenStockDll(&m_owner, 5, QStringLiteral("w"), false), expected);
        // The connection is reopened after each call.
        EXPECT_TRUE(DM_Objet->connected());
    }
    EXPECT_EQ(messages().toStdString(), std::string());
}

TEST_F(PluginLaunchTest, FailedFormCallsLeaveTheHostConnectedAndReportWhy)
{
    struct Case {
        const char* name;
        const char* install; // test plug-in copied as stock.so, or null
        const char* answer;
        const char* message;          // part of the recorded message
        const char* reason = nullptr; // the loader's reason, on a line of its own
    };
    // Each case names what the recorded message must contain and, for a file that is not a
    // library, the loader's reason too.
    const Case cases[] = {
        {"missing library", nullptr, "none", "DatabaseFileNotFound\tFile not found: stock.so"},
        {"no entry point", "testplugin_noentry.so", "none",
         "Impossible d'exécuter la fonction OpenFormDLL pour la DLL "},
        {"not a library", "", "none", "Impossible de charger la DLL", "file too short"},
        {"throws in its form", "testplugin_recorder.so", "throw", "recorder failed on purpose"},
        {"throws out of its entry", "testplugin_recorder.so", "escape", "Exception in OpenFormDLL of the DLL "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_messages);
        QFile::remove(m_app + QStringLiteral("stock.so"));
        // A null install leaves no file at all; an empty one writes a file that is not a library.
        if (c.install && *c.install) {
            install(c.install, QStringLiteral("stock.so"));
        } else if (c.install) {
            ASSERT_TRUE(cave::test::writeFile(m_app + QStringLiteral("stock.so"), "not a library"));
        }
        answer(c.answer);
        // A failed call must not change the host's globals.
        const Globals before = globals();

        EXPECT_EQ(OpenStockDll(&m_owner, 5, QStringLiteral("w"), false), 0);
        EXPECT_TRUE(DM_Objet->connected());
        EXPECT_TRUE(sameGlobals(globals(), before));
        EXPECT_TRUE(messages().contains(QString::fromUtf8(c.message))) << messages().toStdString();
        if (c.reason) {
            // The recorded message shows the line break after the path as a backslash followed by
            // n.
            EXPECT_TRUE(messages().contains(QStringLiteral("stock.so\\n")) &&
                        messages().contains(QLatin1String(c.reason)))
                << messages().toStdString();
        }
        // The password from the block does not show in any of these failure messages.
        EXPECT_FALSE(messages().contains(dbtest::databasePassword()));
    }
}

// The host's connection cannot close while work of its own is open (it cannot
// be committed behind its owner's back): the plug-in is not run, the user is
// told, and the work is still there for its owner to end.
TEST_F(PluginLaunchTest, OpenHostWorkStopsTheLaunch)
{
    // Both the form launcher and the wine-record launcher go through the same connection guard.
    installRecorder(QStringLiteral("stock.so"));
    installRecorder(QStringLiteral("winesheet.so"));
    answer("12");
    const struct {
        const char* name;
        std::function<int()> launch;
    } cases[] = {
        {"form plug-in", [&] { return OpenStockDll(&m_owner, 5, QStringLiteral("w"), false); }},
        {"wine record", [&] { return OpenWineRecordDll(&m_owner, 2, 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_messages);
        QFile::remove(m_record + QStringLiteral("block.bin"));
        // Open work held by a guard makes the host's connection refuse to close.
        TransactionGuard work(*DM_Objet);
        ASSERT_TRUE(work.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));

        EXPECT_EQ(c.launch(), 0);
        EXPECT_TRUE(received().isEmpty()) << "the plug-in did not run";
        EXPECT_TRUE(DM_Objet->connected());
        EXPECT_TRUE(DM_Objet->guarded()) << "the work is still its owner's";
        // Exactly one message line: the refusal, reported once.
        EXPECT_EQ(messages().count(u'\n'), 1) << messages().toStdString();

        work.rollback();
        EXPECT_EQ(c.launch(), 12) << "with the work ended the launch goes ahead";
        EXPECT_FALSE(received().isEmpty());
    }
}

TEST_F(PluginLaunchTest, PluginCallsKeepTheHostGlobalsAndDataModule)
{
    installRecorder(QStringLiteral("options.so"));
    // Set to a value no call sends; the recorder reports 0, so the two modules keep separate
    // globals.
    globals().openMode = 4;
    const Globals before = globals();
    TDM_Objet* const hostModule = DM_Objet;

    // Called with only the defaults: no select flag and no extra lines.
    RunFormDll(&m_owner, QStringLiteral("options.dll"));

    // The recorder changed its own globals and made its own data module.
    EXPECT_EQ(fact("ownDataModuleConnected"), QStringLiteral("1"));
    EXPECT_EQ(fact("openMode"), QStringLiteral("0"));
    EXPECT_TRUE(sameGlobals(globals(), before));
    // The host keeps its own data module object, not one the plug-in made.
    EXPECT_EQ(DM_Objet, hostModule);
    EXPECT_EQ(applicationWindow(), &m_appWindow);
}

// The event is delivered and freed once the plug-in's code is gone: nothing
// of it may belong to the plug-in.
TEST_F(PluginLaunchTest, AMessagePostedJustBeforeTheCallEndsOutlivesThePlugin)
{
    installRecorder(QStringLiteral("maturite.so"));
    // The recorder posts these named messages to the owner just before its call returns.
    setenv(testplugin::kPostVariable, "Cave_message_Filtrer_Maturite,Cave_message_Refresh_Data", 1);
    RunFormDll(&m_owner, QStringLiteral("maturite.dll"));
    unsetenv(testplugin::kPostVariable);

    const QByteArray path = QFile::encodeName(m_app + QStringLiteral("maturite.so"));
    // RTLD_NOLOAD gives a handle only if the library is still mapped, so a null handle means it
    // was unloaded; any handle got here is dropped at once.
    void* stillLoaded = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (stillLoaded)
        dlclose(stillLoaded);
    ASSERT_EQ(stillLoaded, nullptr) << "the library must be unmapped for this test to mean anything";
    // Nothing is delivered before the posted events are processed.
    EXPECT_TRUE(m_owner.caveMessages.isEmpty());

    // Delivery happens now, after unloading, and must still give each message's name and wParam.
    QCoreApplication::sendPostedEvents(&m_owner);
    EXPECT_EQ(m_owner.caveMessages, (QStringList{QStringLiteral("Cave_message_Filtrer_Maturite 7"),
                                                 QStringLiteral("Cave_message_Refresh_Data 7")}));
}

TEST_F(PluginLaunchTest, WineRecordCallSendsModeAndKeyAndBindsGotoRecord)
{
    installRecorder(QStringLiteral("winesheet.so"));
    answer("17");
    m_owner.gotoKey = 9;

    // Mode 0 sends the key; during the call the owner's WineRecordGoto(9) reached the plug-in's
    // GotoRecord and got true.
    EXPECT_EQ(OpenWineRecordDll(&m_owner, 0, 8), 17);
    EXPECT_EQ(received(), commonLines() + "_MODEOUVERTURE=0\r\n_CLE=8\r\n");
    EXPECT_FALSE(m_owner.connectedDuringCall);
    EXPECT_TRUE(m_owner.gotoAnswer);
    EXPECT_EQ(fact("goto"), QStringLiteral("9"));
    EXPECT_EQ(fact("openMode"), QStringLiteral("0"));
    EXPECT_TRUE(DM_Objet->connected());
    EXPECT_FALSE(WineRecordGoto(9)); // unbound once the call is over

    answer("abc");
    // Mode 1 sends no _CLE, and the answer "abc" reads as 0.
    EXPECT_EQ(OpenWineRecordDll(&m_owner, 1, 8), 0);
    EXPECT_EQ(received(), commonLines() + "_MODEOUVERTURE=1\r\n");
    EXPECT_EQ(fact("openMode"), QStringLiteral("1"));

    answer("none");
    EXPECT_EQ(OpenWineRecordDll(&m_owner, 2, 3), 0);
    // Mode 2 sends the key, which the recorder reports as its fact "cle".
    EXPECT_EQ(fact("cle"), QStringLiteral("3"));
}

TEST_F(PluginLaunchTest, WineRecordFailures)
{
    // With no winesheet.so installed, the localized missing-file message names the mapped file.
    EXPECT_EQ(OpenWineRecordDll(&m_owner, 0, 1), 0);
    EXPECT_TRUE(messages().startsWith(QStringLiteral("DatabaseFileNotFound\t")));
    EXPECT_TRUE(messages().contains(QStringLiteral("winesheet.so")));

    install("testplugin_noentry.so", QStringLiteral("winesheet.so"));
    // A library without OpenFormDLL is reported and leaves the connection open.
    EXPECT_EQ(OpenWineRecordDll(&m_owner, 0, 1), 0);
    EXPECT_TRUE(messages().contains(QStringLiteral("OpenFormDLL")));
    EXPECT_TRUE(DM_Objet->connected());
}

TEST_F(PluginLaunchTest, ReportCallSendsItsBlockAndLeavesTheConnectionAlone)
{
    // Report libraries are found under Reports/ in the program folder.
    install("testplugin_recorder.so", QStringLiteral("Reports/rep_labels.so"));
    EXPECT_EQ(OpenReportDll(QStringLiteral("rep_labels.dll"), QStringLiteral("VIN_IDX IN (1, 2)"), QString(),
                            QStringLiteral("ALL")),
              1);
    // Report blocks add _CHEMIN_DATA and _LANGUE, have no skin line, and carry only the texts
    // given: the empty title is left out.
    const QByteArray expected =
        "_DATABASE=" + m_data.toUtf8() + "cave.dat\r\n_DLL=" + m_app.toUtf8() +
        "fbembed.dll\r\n_USER=" + dbtest::databaseUser().toUtf8() +
        "\r\n_PASSWORD=" + dbtest::databasePassword().toUtf8() + "\r\n_CHEMIN_APP=" + m_app.toUtf8() +
        "\r\n_CHEMIN_DATA=" + m_data.toUtf8() +
        "\r\n_LANGUAGE_FILE=English.ISL\r\n_LANGUE=EN\r\n_WHERE=VIN_IDX IN (1, 2)\r\n_LIBRE=ALL\r\n";
    EXPECT_EQ(receivedReport(), expected);
    // The report ran while the host stayed connected.
    EXPECT_TRUE(m_appWindow.connectedDuringCall);

    // With the host disconnected first, the report still runs and the connection is left closed.
    EXPECT_TRUE(DM_Objet->DisconnectDatabase());
    EXPECT_EQ(OpenReportDll(QStringLiteral("rep_labels.dll"), {}, QStringLiteral("T"), {}, QStringLiteral("S")), 1);
    EXPECT_TRUE(receivedReport().endsWith("_LANGUE=EN\r\n_TITRE=T\r\n_SOUS_TITRE=S\r\n"));
    EXPECT_FALSE(m_appWindow.connectedDuringCall);
    EXPECT_FALSE(DM_Objet->connected());
    EXPECT_EQ(messages().toStdString(), std::string());
}

TEST_F(PluginLaunchTest, ReportFailures)
{
    struct Case {
        const char* name;
        const char* install;
        const char* message;
    };
    // Each message must be followed by the full path of the library under Reports/.
    const Case cases[] = {
        {"missing library", nullptr, "Report Engine DLL not found:"},
        {"no entry point", "testplugin_noentry.so", "Impossible d'exécuter la fonction ImprimeEtat pour la DLL "},
        {"not a library", "", "Error loading Report Engine DLL:"},
    };
    const QString file = QStringLiteral("Reports/rep_cellarlog.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_messages);
        QFile::remove(m_app + file);
        if (c.install && *c.install) {
            install(c.install, file);
        } else if (c.install) {
            ASSERT_TRUE(cave::test::writeFile(m_app + file, "not a library"));
        }
        EXPECT_EQ(OpenReportDll(QStringLiteral("rep_cellarlog.dll")), 0);
        EXPECT_TRUE(messages().contains(QString::fromUtf8(c.message) + m_app + file)) << messages().toStdString();
        EXPECT_TRUE(DM_Objet->connected());
    }
    QFile::remove(m_messages);
    // An empty library name returns 0 without any message.
    EXPECT_EQ(OpenReportDll(QString()), 0);
    EXPECT_EQ(messages().toStdString(), std::string());
}
