// The wine record through the real library, called by the program's
// launcher: each open mode's answer, GotoRecord, the exit plug-in in the
// consume mode, a bad key, and a wine name that tries to add block lines.
// Other plug-ins are played by the recorder test plug-in.
#include "WinesheetFixture.h"

#include "DllCommon.h"
#include "DllParams.h"
#include "Globals.h"
#include "PluginLaunch.h"
#include "PluginLaunchSupport.h"
#include "PluginLibrary.h"
#include "Settings.h"
#include "TestPluginProtocol.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace cave::winesheet::test {
namespace {

// Runs `act` on the wine record once it is shown and idle.
class SheetDriver {
  public:
    // Polls every 5 ms, because OpenWineRecordDll only returns once the sheet is closed. When the
    // visible modal TF_Vin appears, polling stops and act is queued with the sheet as context
    // object, so it runs from the sheet's event loop.
    explicit SheetDriver(std::function<void(QWidget*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("TF_Vin") || !modal->isVisible())
                return;
            m_timer.stop();
            m_seen = true;
            QTimer::singleShot(0, modal, [this, modal] { m_act(modal); });
        });
        m_timer.start(5);
    }
    bool seen() const { return m_seen; }

  private:
    QTimer m_timer;
    std::function<void(QWidget*)> m_act;
    bool m_seen = false;
};

void trigger(QWidget* sheet, const char* name)
{
    // The first action whose objectName matches is triggered. If none matches, a non-fatal failure
    // is added and the caller goes on.
    for (QAction* action : sheet->actions()) {
        if (action->objectName() == QLatin1String(name)) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no action " << name;
}

QString winery(QWidget* sheet)
{
    return sheet->findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"))->currentText();
}

void typeWinery(QWidget* sheet, const QString& text)
{
    QLineEdit* edit = sheet->findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"))->lineEdit();
    // Selecting all first makes the typed text replace the name instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class WineRecordPlugin : public WinesheetFixture {
  protected:
    void SetUp() override
    {
        WinesheetFixture::SetUp();
        // A new wine opens the knowledge-base search first when this is on.
        settings::SetShowInternetLookupAssistant(false);
        // A program folder of links to the built one; the recorder stands in
        // for the plug-ins the sheet opens.
        m_app = cave::test::makeTempFolder(QStringLiteral("app")) + QLatin1Char('/');
        const QDir built(QStringLiteral(CAVE_TEST_APP_DIR));
        for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(built.filePath(entry), m_app + entry);
        for (const char* stand : {"stockout.so", "stock.so"}) {
            QFile::remove(m_app + QLatin1String(stand));
            ASSERT_TRUE(QFile::copy(QStringLiteral(CAVE_TEST_PLUGIN_DIR "testplugin_recorder.so"),
                                    m_app + QLatin1String(stand)));
        }
        // Pointing the globals at the temporary folder makes the sheet load plug-ins and pictures
        // from there.
        globals().applicationFolder = m_app;
        globals().imagesFolder = m_app + QStringLiteral("Images/");
        m_record = cave::test::makeTempFolder(QStringLiteral("record")) + QLatin1Char('/');
        // These variables tell the recorder where to write what it receives and what to answer.
        // "none" holds unless a test changes it, as the consume test does with "1".
        setenv(testplugin::kRecordFolderVariable, m_record.toLocal8Bit().constData(), 1);
        setenv(testplugin::kAnswerVariable, "none", 1);
    }
    void TearDown() override
    {
        // The variables are removed so later tests do not inherit them.
        unsetenv(testplugin::kRecordFolderVariable);
        unsetenv(testplugin::kAnswerVariable);
        WinesheetFixture::TearDown();
    }

    int open(int mode, int key, const std::function<void(QWidget*)>& act)
    {
        SheetDriver driver(act);
        // The driver is built first, since this call runs the sheet until it is closed. seen()
        // then tells whether the sheet was shown at all.
        const int answer = plugin::OpenWineRecordDll(nullptr, mode, key);
        EXPECT_TRUE(driver.seen());
        return answer;
    }
    QByteArray recorded() const { return cave::test::readFile(m_record + QStringLiteral("block.bin")); }

    QString m_app;
    QString m_record;
};

TEST_F(WineRecordPlugin, EditModeAnswersTheWineOnlyWhenSomethingWasWritten)
{
    // Edit mode 0 answers 0 when nothing was written, and the wine's key once a change was saved.
    EXPECT_EQ(open(0, 1, [](QWidget* sheet) { sheet->close(); }), 0) << "opened and closed: no answer";
    EXPECT_TRUE(m_dm->connected()) << "the host is connected again";

    const int answer = open(0, 1, [](QWidget* sheet) {
        EXPECT_EQ(winery(sheet), QStringLiteral("Château Laroque-Brunet"));
        trigger(sheet, "A_Modifier");
        typeWinery(sheet, QStringLiteral("Renamed estate"));
        trigger(sheet, "A_Valider");
        sheet->close();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = 1")), "Renamed estate");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

// New then Cancel at the end closes the sheet on no wine: the answer still
// names the wine written before, so the host reloads its grid.
TEST_F(WineRecordPlugin, ASessionEndingOnACancelledNewWineAnswersTheWineItWrote)
{
    const int answer = open(0, 2, [](QWidget* sheet) {
        trigger(sheet, "A_Modifier");
        typeWinery(sheet, QStringLiteral("Renamed estate"));
        trigger(sheet, "A_Valider");
        trigger(sheet, "A_Nouveau");
        trigger(sheet, "A_Annuler");
        EXPECT_FALSE(sheet->isVisible());
    });
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = 2")), "Renamed estate");
}

TEST_F(WineRecordPlugin, NewWineAnswersItsKeyOnceSavedWithItsFirstPurchase)
{
    const int wines = scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt();
    // Mode 1 opens a new wine. Cancelling answers 0 and adds no row.
    EXPECT_EQ(open(1, 0, [](QWidget* sheet) { trigger(sheet, "A_Annuler"); }), 0) << "cancelled: nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt(), wines);

    const int key = open(1, 0, [](QWidget* sheet) {
        typeWinery(sheet, QStringLiteral("Domaine Neuf"));
        trigger(sheet, "A_Valider");
        sheet->close();
    });
    // The starter cellar has 25 wines, so the new key is above 25. The saved wine gets quantity 1
    // and format 11, and one purchase of 1.
    ASSERT_GT(key, 25);
    const QString k = QString::number(key);
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_QTE, VIN_CODE_FORMAT_BOUTEILLE FROM VINS WHERE "
                                  "VIN_IDX = ") +
                   k),
              "Domaine Neuf|1|11");
    EXPECT_EQ(rows(QStringLiteral("SELECT ENT_QTE FROM ENTREES WHERE ENT_CODE_VIN = ") + k), "1");
}

TEST_F(WineRecordPlugin, ConsumeModeRunsTheExitPluginOnlyWithStock)
{
    // In mode 2, a wine with no stock runs no exit plug-in and answers 0. Wine 1 with the recorder
    // answering "1" gets a block with _CLE=1 and answer 1.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE VINS SET VIN_QTE = 0 WHERE VIN_IDX = 2")));
    EXPECT_EQ(open(2, 2, [](QWidget* sheet) { sheet->close(); }), 0);
    EXPECT_TRUE(recorded().isEmpty()) << "no exit plug-in without stock";

    setenv(testplugin::kAnswerVariable, "1", 1);
    EXPECT_EQ(open(2, 1, [](QWidget* sheet) { QTimer::singleShot(50, sheet, [sheet] { sheet->close(); }); }), 1);
    EXPECT_TRUE(recorded().contains("\r\n_CLE=1\r\n")) << recorded().toStdString();
}

TEST_F(WineRecordPlugin, GotoRecordShowsAnotherWineWhileTheSheetIsOpen)
{
    // With no sheet open, WineRecordGoto returns false. With one open, even a key that matches no
    // wine is accepted and shows empty fields.
    EXPECT_FALSE(plugin::WineRecordGoto(2)) << "no sheet open";
    open(0, 1, [](QWidget* sheet) {
        EXPECT_TRUE(plugin::WineRecordGoto(2));
        EXPECT_EQ(winery(sheet), QStringLiteral("Château des Grives"));
        EXPECT_TRUE(plugin::WineRecordGoto(999999)) << "a wine that no longer exists shows empty fields";
        EXPECT_EQ(winery(sheet), QString());
        sheet->close();
    });
}

// An empty value is no number: "_CLE=" is refused as "_MODEOUVERTURE=" is.
TEST_F(WineRecordPlugin, AKeyOrModeThatIsNoNumberLeavesTheBlockAndShowsNoSheet)
{
    // The library is loaded directly and OpenFormDLL gets a raw block. Each bad case must answer
    // 0, leave the block text unchanged, show no sheet and record the integer message.
    const auto library = plugin::loadFormLibrary(m_app + QStringLiteral("winesheet.so"));
    const auto entry = library->resolve<plugin::OpenFormDllFn>("OpenFormDLL");
    ASSERT_TRUE(entry);
    const struct {
        const char* mode;
        const char* key;
    } cases[] = {{"0", "abc"}, {"0", ""}, {"0", "  "}, {"", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("_MODEOUVERTURE=") + c.mode + " _CLE=" + c.key);
        cave::test::takeMessageKeys(m_boxFile);
        DllParams params = plugin::commonFormBlock();
        params.add(QStringLiteral("_MODEOUVERTURE"), QLatin1String(c.mode));
        params.add(QStringLiteral("_CLE"), QLatin1String(c.key));
        DllBlockBuffer buffer(params.toText());
        // The driver only proves no sheet appears, and would close one if it did.
        SheetDriver driver([](QWidget* sheet) { sheet->close(); });
        EXPECT_EQ(entry(nullptr, nullptr, buffer.data()), 0);
        EXPECT_EQ(buffer.text(), params.toText());
        EXPECT_FALSE(driver.seen());
        EXPECT_TRUE(cave::test::readFile(m_boxFile).contains("is not a valid integer value"));
    }
}

TEST_F(WineRecordPlugin, AWineNameWithLineBreaksAddsNoLineToTheStockBlock)
{
    // The stored name holds CR LF and "_CLE=99". The block sent to the stock plug-in must keep
    // _CLE=1 as its own line and gain no _CLE=99 line.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE VINS SET VIN_DOMAINE_CHATEAU = 'Evil' || ASCII_CHAR(13) || ASCII_CHAR(10) "
                                    "|| '_CLE=99' WHERE VIN_IDX = 1")));
    open(0, 1, [](QWidget* sheet) {
        trigger(sheet, "A_Gerer_Stock");
        sheet->close();
    });
    const QByteArray block = recorded();
    EXPECT_TRUE(block.contains("\r\n_CLE=1\r\n")) << block.toStdString();
    EXPECT_FALSE(block.contains("\r\n_CLE=99")) << block.toStdString();
}

TEST_F(WineRecordPlugin, ReportsStartedFromTheSheetSpeakItsLanguage)
{
    // A reports folder of its own, where the recorder plays the wine sheet.
    ASSERT_TRUE(QFile::remove(m_app + QStringLiteral("Reports")));
    ASSERT_TRUE(QDir().mkpath(m_app + QStringLiteral("Reports")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CAVE_TEST_PLUGIN_DIR "testplugin_recorder.so"),
                            m_app + QStringLiteral("Reports/rep_winesheet.so")));
    globals().languageFile = QStringLiteral("Francais.ISL");
    open(0, 1, [](QWidget* sheet) {
        trigger(sheet, "A_Print_WineInfo");
        sheet->close();
    });
    const QByteArray block = cave::test::readFile(m_record + QStringLiteral("report.bin"));
    // Francais.ISL must give _LANGUE=FR, and the report is limited to wine 1 through _WHERE.
    EXPECT_TRUE(block.contains("\r\n_LANGUE=FR\r\n")) << block.toStdString();
    EXPECT_TRUE(block.contains("\r\n_WHERE=VIN_IDX = 1\r\n")) << block.toStdString();
}

} // namespace
} // namespace cave::winesheet::test
