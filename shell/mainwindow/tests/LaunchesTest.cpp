// Ribbon commands that open plug-ins and reports, played by the recorder
// plug-in installed under the library names the commands ask for: the exact
// block each one gets, and what the window does before and after.
#include "GridFilters.h"
#include "HelpWindow.h"
#include "MainWindowFixture.h"
#include "PluginCommands.h"
#include "RecorderProgram.h"

#include "DataGrid.h"
#include "Globals.h"
#include "HostUtils.h"
#include "InitApp.h"
#include "Ribbon.h"
#include "Settings.h"
#include "TestPluginProtocol.h"
#include "TestSupport.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>

#include <cstdlib>

namespace cave::shell::test {
namespace {

// Each test starts with two wines, of quantity 2 and 3. The recorder program stands in for each
// library the test installs and writes what it receives to record files, which the helpers below
// read back.
class Launches : public MainWindowFixture, protected RecorderProgram {
  protected:
    void SetUp() override
    {
        // The base SetUp comes first because it builds the sandbox database that wine() writes
        // into. The recorder is set up only once both wines exist.
        MainWindowFixture::SetUp();
        wine(1, QStringLiteral("Wine 1"), 2);
        wine(2, QStringLiteral("Wine 2"), 3);
        setUpRecorder();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp. The answer variable is cleared here because
        // some tests set it and it would otherwise leak into the next test.
        tearDownRecorder();
        qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
        MainWindowFixture::TearDown();
    }

    // formBlock is the block a form plug-in received and reportBlock the one a report received.
    // The empty-grid label check expects an empty string after two triggers, so a block read once
    // is not returned again.
    QString formBlock() const { return QString::fromUtf8(takeRecord(QStringLiteral("block.bin"))); }
    QString reportBlock() const { return QString::fromUtf8(takeRecord(QStringLiteral("report.bin"))); }
    // The common lines every form plug-in gets, in their order.
    static QString commonFormLines()
    {
        const Globals& g = globals();
        // Seven key=value lines built from the globals, in this order and ending with the skin
        // name.
        const QStringList lines{QStringLiteral("_DATABASE=") + g.databasePath(),
                                QStringLiteral("_DLL=") + g.engineLibraryPath(),
                                QStringLiteral("_USER=") + g.databaseUser,
                                QStringLiteral("_PASSWORD=") + g.databasePassword,
                                QStringLiteral("_CHEMIN_APP=") + g.applicationFolder,
                                QStringLiteral("_LANGUAGE_FILE=") + g.languageFile,
                                QStringLiteral("_CURRENT_SKINNAME=") + g.skinName};
        // Every line ends in CR LF, the last one included, so a block that adds lines simply
        // appends them after this text.
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    // Every box shown so far, one per line. An empty result means no box opened.
    QString boxText() const { return boxes().join(QLatin1Char('\n')); }
};

TEST_F(Launches, FormCommandsSendOnlyTheCommonLinesToTheirLibrary)
{
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    const struct {
        QAction* action;
        const char* library;
    } cases[] = {{a.A_VintageCode, "hg.so"},           {a.A_BarPie, "stats.so"},
                 {a.A_VintageNotation, "notes.so"},    {a.A_Origins, "origins.so"},
                 {a.A_Typelist, "typelist.so"},        {a.A_Ranklistements, "ranklist.so"},
                 {a.A_LBottlesFormats, "sizelist.so"}, {a.A_Grapelist, "grapelist.so"},
                 {a.A_Scorelist, "scorelist.so"},      {a.A_Awardlist, "awardlist.so"},
                 {a.A_ShowSynthesis, "recap.so"},      {a.A_StockOutBarCode, "barcodes.so"},
                 {a.A_Options, "options.so"},          {a.A_EatWithWine, "dishpairing.so"},
                 {a.A_Maturite, "maturite.so"}};
    // Only the library of the current case is installed, and it is removed after the trigger, so
    // no other case's library can answer in its place.
    for (const auto& c : cases) {
        const QString library = QLatin1String(c.library);
        install(library);
        EXPECT_TRUE(c.action->isEnabled()) << c.library;
        const std::string expected = commonFormLines().toStdString();
        c.action->trigger();
        // Equality over the whole block proves these commands add nothing after the common lines.
        EXPECT_EQ(formBlock().toStdString(), expected) << c.library;
        QFile::remove(m_app + library);
    }
    // No box opened for any of the fifteen commands.
    EXPECT_EQ(boxText(), QString());
}

TEST_F(Launches, MissingLibraryIsNamedAndTheWindowGoesOn)
{
    TF_Main& w = activatedWindow();
    // No library is installed, so the command has nothing to load.
    w.actions().A_Grapelist->trigger();
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1) << boxText().toStdString();
    // Each box is recorded as its message key, a tab, then its text, so the key is checked as a
    // prefix.
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("DatabaseFileNotFound\t"))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("grapelist.so"))) << shown.first().toStdString();
    // Both wines are still in the grid, so the failed launch did not clear or reload it.
    EXPECT_EQ(w.grid()->recordCount(), 2);
}

TEST_F(Launches, ContactsAndProducersOpenWithoutPicking)
{
    install(QStringLiteral("rosterbook.so"));
    install(QStringLiteral("prod.so"));
    TF_Main& w = activatedWindow();
    // Both address-book commands send the same tail: _DOSELECT=0 and _ID=0 after the common lines.
    const QString browse = commonFormLines() + QStringLiteral("_DOSELECT=0\r\n_ID=0\r\n");
    w.actions().A_Fournisseurs->trigger();
    EXPECT_EQ(formBlock(), browse);
    w.actions().A_Producteurs->trigger();
    EXPECT_EQ(formBlock(), browse);
}

TEST_F(Launches, StockSendsTheFocusedWineAndReloadsTheGrid)
{
    install(QStringLiteral("stock.so"));
    TF_Main& w = activatedWindow();
    // Wine 2 is focused, and its quantity is then changed directly in the database. The grid can
    // only show 7 afterwards if it was loaded again after the plug-in returned.
    w.grid()->locate(2);
    exec({QStringLiteral("UPDATE vins SET vin_qte = 7 WHERE vin_idx = 2")});
    w.actions().A_Stock->trigger();
    // The stock form gets the focused wine's key as _CLE, its name as _NOMVIN, and
    // _SORTIEENCOURS=0.
    EXPECT_EQ(formBlock(), commonFormLines() + QStringLiteral("_CLE=2\r\n_NOMVIN=Wine 2\r\n_SORTIEENCOURS=0\r\n"));
    w.grid()->locate(2);
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_QTE")).toInt(), 7) << "the grid was loaded again";

    // No wine in the grid: key 0 and no name.
    exec({QStringLiteral("DELETE FROM entrees"), QStringLiteral("DELETE FROM vins")});
    // The grid is emptied in the database and refreshed, so the next launch finds no focused wine.
    ASSERT_TRUE(bool(w.RefreshGrid()));
    w.actions().A_Stock->trigger();
    // With no row to focus, the key falls back to 0 and the name to an empty value, and the lines
    // are still sent.
    EXPECT_EQ(formBlock(), commonFormLines() + QStringLiteral("_CLE=0\r\n_NOMVIN=\r\n_SORTIEENCOURS=0\r\n"));
}

TEST_F(Launches, ExitsByNumberReloadTheGrid)
{
    install(QStringLiteral("barcodes.so"));
    TF_Main& w = activatedWindow();
    // The quantity is set before the barcode exit runs. Reading 1 afterwards shows that the grid
    // reloaded after that plug-in too.
    exec({QStringLiteral("UPDATE vins SET vin_qte = 1 WHERE vin_idx = 2")});
    w.actions().A_StockOutBarCode->trigger();
    w.grid()->locate(2);
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_QTE")).toInt(), 1) << "the grid was loaded again";
}

TEST_F(Launches, ReportsGetTheirConditionAndNoTitle)
{
    install(QStringLiteral("Reports/rep_drinknow.so"));
    install(QStringLiteral("Reports/rep_inventory.so"));
    TF_Main& w = activatedWindow();
    // The condition embeds the current year as a number, so the expected text is built at run time
    // rather than fixed.
    const QString year = QString::number(QDate::currentDate().year());

    w.actions().A_PrintWinesToDrink->trigger();
    QString block = reportBlock();
    // The drink-now report ends with a condition comparing the current year to the start of the
    // drinking window.
    EXPECT_TRUE(block.endsWith(QStringLiteral("\r\n_WHERE=WHERE ") + year + QStringLiteral(" >= VIN_BOIRE_DEBUT\r\n")))
        << block.toStdString();
    // Neither report line includes a _TITRE key.
    EXPECT_FALSE(block.contains(QStringLiteral("_TITRE="))) << block.toStdString();

    // The peak report uses the same form but compares the year to the start of the peak.
    w.actions().A_PrintApogee->trigger();
    block = reportBlock();
    EXPECT_TRUE(block.endsWith(QStringLiteral("\r\n_WHERE=WHERE ") + year + QStringLiteral(" >= VIN_APOGEE_DEBUT\r\n")))
        << block.toStdString();

    // No condition: the block ends with the language code.
    w.actions().A_Inventaire->trigger();
    block = reportBlock();
    // A report with no condition ends with the language line, here the English code.
    EXPECT_TRUE(block.endsWith(QStringLiteral("\r\n_LANGUE=EN\r\n"))) << block.toStdString();
    EXPECT_EQ(boxText(), QString());
}

TEST_F(Launches, ReportCommandsRunTheirLibrary)
{
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    // Filtering the stock column to 3 and up leaves wine 2 visible. The visible-row condition and
    // the selection condition then come out as different texts.
    w.grid()->setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 3"));
    const QString visible = QStringLiteral("_WHERE=") + w.filters().SelectionWhere(true) + QStringLiteral("\r\n");
    const QString selection = QStringLiteral("_WHERE=") + w.filters().SelectionWhere(false) + QStringLiteral("\r\n");
    // If both conditions were equal, the two WHERE cases below could not tell the reports apart.
    ASSERT_NE(visible, selection) << "the cellar book lists every visible row, the wine list the selection";
    // Every other report gets no condition, so its block simply ends with the language line.
    const QString none = QStringLiteral("_LANGUE=EN\r\n");
    const struct {
        QAction* action;
        const char* library;
        QString tail;
    } cases[] = {{a.A_Print_CellarBook, "rep_cellarlog.so", visible},
                 {a.A_Print_Wine_List, "rep_catalogue.so", selection},
                 {a.A_Print_Wine_App, "rep_tasting.so", none},
                 {a.A_Inventaire, "rep_inventory.so", none},
                 {a.A_InventaireDetail, "rep_cellarmap.so", none},
                 {a.A_EntryLog, "rep_entries.so", none},
                 {a.A_DrinkLog, "rep_exits.so", none},
                 {a.A_Print_EmptyDrink, "rep_exitsheet.so", none},
                 {a.A_Print_Address, "rep_contacts.so", none},
                 {a.A_PrintPreOrderList, "rep_futures.so", none}};
    for (const auto& c : cases) {
        const QString library = QStringLiteral("Reports/") + QLatin1String(c.library);
        // Each library lives under the Reports folder and is removed after its case, so each
        // trigger is answered only by its own library.
        install(library);
        EXPECT_TRUE(c.action->isEnabled()) << c.library;
        c.action->trigger();
        const QString block = reportBlock();
        EXPECT_TRUE(block.endsWith(c.tail)) << c.library << ": " << block.toStdString();
        QFile::remove(m_app + library);
    }
    EXPECT_EQ(boxText(), QString());
}

TEST_F(Launches, LabelsCarryTheWineAndTheCopyModeOnlyWhenTheGridHasRows)
{
    install(QStringLiteral("Reports/rep_labels.so"));
    install(QStringLiteral("Reports/rep_necktags.so"));
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    // Focusing wine 2 makes the selected-wine label commands restrict to VIN_IDX =2.
    w.grid()->locate(2);
    const struct {
        QAction* action;
        // Each tail ends with _LIBRE, the copy mode: ONE or ALL. Labels for the focused wine carry
        // its condition, and labels for all wines carry only the language line.
        const char* tail;
    } cases[] = {{a.A_Print_Label_One_Selected, "_WHERE=VIN_IDX =2\r\n_LIBRE=ONE\r\n"},
                 {a.A_Print_Bottle_Label_All_Selected, "_WHERE=VIN_IDX =2\r\n_LIBRE=ALL\r\n"},
                 {a.A_Print_Label_All_ForAll, "_LANGUE=EN\r\n_LIBRE=ALL\r\n"},
                 {a.A_Print_Bottle_Label_One_ForAll, "_LANGUE=EN\r\n_LIBRE=ONE\r\n"}};
    for (const auto& c : cases) {
        c.action->trigger();
        const QString block = reportBlock();
        EXPECT_TRUE(block.endsWith(QStringLiteral("\r\n") + QLatin1String(c.tail))) << c.tail << block.toStdString();
    }

    // One wine per label set for the selection: the neck labels print one, the labels all.
    const QString selection = QStringLiteral("_WHERE=") + w.filters().SelectionWhere(false) + QStringLiteral("\r\n");
    // With a selection, the neck tags are sent ONE and the labels ALL, both after the selection's
    // condition.
    a.A_Print_Bottle_Label_One_ForMultiSelected->trigger();
    EXPECT_TRUE(reportBlock().endsWith(selection + QStringLiteral("_LIBRE=ONE\r\n")));
    a.A_Print_Label_One_ForMultiSelected->trigger();
    EXPECT_TRUE(reportBlock().endsWith(selection + QStringLiteral("_LIBRE=ALL\r\n")));

    // With the grid emptied, neither label command sends a block, which the empty read below
    // shows.
    exec({QStringLiteral("DELETE FROM entrees"), QStringLiteral("DELETE FROM vins")});
    ASSERT_TRUE(bool(w.RefreshGrid()));
    a.A_Print_Label_One_Selected->trigger();
    a.A_Print_Bottle_Label_All_ForAll->trigger();
    EXPECT_EQ(reportBlock(), QString()) << "no label report on an empty grid";
}

TEST_F(Launches, FilterSentWhileOpenBringsTheReloadQuestion)
{
    install(QStringLiteral("maturite.so"));
    // Wine 2 gets maturity class 3 before the window loads, so the grid starts with both wines.
    exec({QStringLiteral("UPDATE vins SET vin_maturite = 3 WHERE vin_idx = 2")});
    TF_Main& w = activatedWindow();

    // Closed without filtering: nothing is asked.
    w.actions().A_Maturite->trigger();
    EXPECT_EQ(boxText(), QString());

    // The send variable makes the recorder post the maturity filter message back to the window
    // before it returns. An answer of no to the reload question keeps the filter, and class 0
    // matches neither wine.
    setenv(testplugin::kSendVariable, "Cave_message_Filtrer_Maturite", 1);
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "no");
    w.actions().A_Maturite->trigger();
    EXPECT_EQ(w.grid()->recordCount(), 0) << "class 0 suits no wine, and no keeps the filter";
    EXPECT_TRUE(boxText().startsWith(QStringLiteral("AskForReloadAllDataInGrid\t"))) << boxText().toStdString();

    // An answer of yes reloads every wine and clears the maturity-filter flag. The two boxes are
    // one question per filtered run.
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "yes");
    w.actions().A_Maturite->trigger();
    EXPECT_EQ(w.grid()->recordCount(), 2) << "yes shows the whole cellar again";
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_FALSE(w.state().maturityFilterApplied);

    // A plug-in that fails after filtering still leaves the way back.
    setenv(testplugin::kAnswerVariable, testplugin::kAnswerThrow, 1);
    w.actions().A_Maturite->trigger();
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("AskForReloadAllDataInGrid\t"))) << boxText().toStdString();
    EXPECT_EQ(w.grid()->recordCount(), 2);
}

TEST_F(Launches, AnotherCellarFileServesThisSessionOnly)
{
    // The copy is taken before wine 1 is deleted, so old.dat still holds both wines while the
    // current cellar keeps one.
    const QString other = QDir(cave::test::makeTempFolder(QStringLiteral("other"))).absolutePath() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(m_folder + QStringLiteral("cave.dat"), other + QStringLiteral("old.dat")));
    exec({QStringLiteral("DELETE FROM entrees WHERE ent_code_vin = 1"),
          QStringLiteral("DELETE FROM vins WHERE vin_idx = 1")});
    TF_Main& w = activatedWindow();
    ASSERT_EQ(w.grid()->recordCount(), 1);

    // Work still open on this cellar cannot be committed behind its owner:
    // the session stays on this cellar, and the user is told.
    const QString current = globals().databasePath();
    {
        // The open guarded transaction leaves an uncommitted insert on the current database.
        // OpenCellarFile must then leave the path, the grid and the guard as they were and show
        // one box.
        ASSERT_TRUE(DM_Objet->ConnectDatabase());
        TransactionGuard work(*DM_Objet);
        ASSERT_TRUE(work.exec(QStringLiteral("INSERT INTO amis (amis_idx) VALUES (5)")));
        w.commands().OpenCellarFile(other + QStringLiteral("old.dat"));
        EXPECT_EQ(globals().databasePath(), current);
        EXPECT_EQ(w.grid()->recordCount(), 1);
        EXPECT_TRUE(DM_Objet->guarded());
        EXPECT_EQ(boxes().size(), 1);
    }

    // Once the guard has gone out of scope, the switch succeeds. The grid shows old.dat's two
    // wines and the session path points at it.
    w.commands().OpenCellarFile(other + QStringLiteral("old.dat"));
    EXPECT_EQ(w.grid()->recordCount(), 2);
    EXPECT_EQ(globals().databasePath().toStdString(), (other + QStringLiteral("old.dat")).toStdString());
    // The ini's database path is not moved to the other folder, so the next start opens the usual
    // cellar again.
    EXPECT_FALSE(settings::IniReadString(QStringLiteral("GlobalSettings"), QStringLiteral("DatabasePath"), QString())
                     .startsWith(other));

    w.actions().A_ShowBDDName->trigger();
    // The database-name box ends with a tab and then the full path of the open file.
    EXPECT_TRUE(boxText().endsWith(QStringLiteral("\t") + other + QStringLiteral("old.dat")))
        << boxText().toStdString();
}

TEST_F(Launches, TabButtonsShowTheirRibbonTab)
{
    TF_Main& w = activatedWindow();
    // Both tab buttons are looked up by object name. Each one switches the ribbon to its own tab.
    auto* stats = w.findChild<QAction*>(QStringLiteral("dxBtnStats"));
    auto* params = w.findChild<QAction*>(QStringLiteral("dxBtnParams"));
    ASSERT_TRUE(stats && params);
    stats->trigger();
    EXPECT_EQ(w.ribbon()->currentTab(), QStringLiteral("RibbonTabStats"));
    params->trigger();
    EXPECT_EQ(w.ribbon()->currentTab(), QStringLiteral("RibbonTabParams"));
}

// The test platform opens nothing on the desktop, as a machine without an opener.
TEST_F(Launches, WithoutADesktopOpenerTheHelpHasItsOwnWindowAndTheForumSaysSo)
{
    // The help page is copied into the sandbox so the help window has a real local file to show.
    QDir().mkpath(m_app + QStringLiteral("help"));
    ASSERT_TRUE(QFile::copy(cave::test::appFolder() + QStringLiteral("help/index.html"), helpFilePath()));
    TF_Main& w = activatedWindow();
    w.actions().A_Help->trigger();
    auto* help = w.findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The help window's browser loads the local page, and the page shows some text.
    EXPECT_EQ(help->browser()->source(), QUrl::fromLocalFile(helpFilePath()));
    EXPECT_FALSE(help->browser()->toPlainText().trimmed().isEmpty());
    help->close();

    w.actions().A_GoForum->trigger();
    // The forum command cannot open a browser here, so it shows a WebAddressNotOpened box that
    // contains the web address.
    EXPECT_TRUE(boxText().startsWith(QStringLiteral("WebAddressNotOpened\t"))) << boxText().toStdString();
    EXPECT_TRUE(boxText().contains(QStringLiteral("https://"))) << boxText().toStdString();
}

TEST_F(Launches, UpdateCheckAsksTheHookOnlyForAnAdministrator)
{
    TF_Main& w = activatedWindow();
    int asked = 0;
    // The hook counts its calls and returns false. It is reset to empty right after the check, so
    // later tests run without it.
    setUpdateHook([&asked] {
        ++asked;
        return false;
    });
    w.commands().A_CheckUpdateExecute();
    setUpdateHook({});
    // The hook is called once for an administrator and never otherwise. A non-administrator
    // instead gets a NotAdminUser box.
    EXPECT_EQ(asked, IsAdmin() ? 1 : 0);
    EXPECT_EQ(boxText().startsWith(QStringLiteral("NotAdminUser\t")), !IsAdmin()) << boxText().toStdString();
}

} // namespace
} // namespace cave::shell::test
