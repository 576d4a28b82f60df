// Each feature of the main window built alone over a window of the test's own
// (FeatureHost) on a real cellar: what it does to the grid and the database,
// and what it asks of the window (reloads, the lock, errors, its dialogs).
#include "FeatureHost.h"
#include "DisplayModes.h"
#include "GridConditions.h"
#include "GridFilters.h"
#include "LabelPrinting.h"
#include "LayoutsAndExports.h"
#include "MainWindowFixture.h"
#include "MaintenanceCommands.h"
#include "PluginCommands.h"
#include "RecorderProgram.h"
#include "SideWindows.h"

#include "DataGrid.h"
#include "Settings.h"
#include "TF_Accords.h"
#include "TF_Amis.h"
#include "TF_Wait.h"
#include "TestPluginProtocol.h"
#include "TestSupport.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

#include <cstdlib>
#include <utility>

namespace cave::shell::test {
namespace {

// The host is made after the base set-up and dropped before the base tear-down, so it lives only
// inside the sandbox.
class FeatureAlone : public MainWindowFixture {
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_host = std::make_unique<FeatureHost>();
    }
    void TearDown() override
    {
        m_host.reset();
        MainWindowFixture::TearDown();
    }
    FeatureHost& host() { return *m_host; }
    // The whole cellar in the grid.
    void load() { ASSERT_TRUE(bool(host().ReloadGrid(QString()))); }
    // Every lock the feature took was given back.
    void expectUnlocked(int locks)
    {
        // locks counts every LockGrid call; a depth of zero means each one was matched by an
        // UnlockGrid.
        EXPECT_EQ(host().locks, locks);
        EXPECT_EQ(host().lockDepth, 0);
    }

    std::unique_ptr<FeatureHost> m_host;
};

TEST_F(FeatureAlone, GridFiltersReloadThroughTheWindowAndTellItWhatFailed)
{
    // The wines hold 0, 2 and 3 bottles, so hiding empty stock leaves 2 rows; each filter action
    // reloads through the host, which records a refresh and the condition.
    wine(1, QStringLiteral("Empty"), 0);
    wine(2, QStringLiteral("Alpha"), 2);
    wine(3, QStringLiteral("Beta"), 3);
    FeatureHost& h = host();
    GridFilters filters(h);
    h.condition = [&filters] { return filters.condition(); };
    const MainActions& a = h.actions();
    ui::DataGrid& grid = *h.grid();
    load();

    a.A_HideStockEmpty->setChecked(true);
    filters.A_HideStockEmptyExecute();
    EXPECT_EQ(h.refreshes, 1);
    EXPECT_EQ(h.state().currentWhere, filters.condition());
    EXPECT_EQ(grid.recordCount(), 2);
    EXPECT_TRUE(settings::GetHide0StockWine());

    // Show all: the grid's own filter and grouping go with the filter actions, under one lock.
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    grid.setColumnFilter(wine::kWineryColumn, QStringLiteral("Alpha"));
    a.A_Vins_Boire->setChecked(true);
    a.A_Group_Country->setChecked(true);
    a.A_ShowAll->setChecked(true);
    filters.A_ShowAllExecute();
    EXPECT_TRUE(grid.grouping().isEmpty());
    EXPECT_FALSE(grid.isFiltered());
    EXPECT_FALSE(a.A_Vins_Boire->isChecked());
    EXPECT_FALSE(a.A_Group_Country->isChecked());
    EXPECT_EQ(h.refreshes, 2);
    expectUnlocked(1);

    grid.sortBy(QStringLiteral("VIN_IDX"));
    // Without a column filter the selection is the current condition and takes no lock; once the
    // quantity filter hides the empty wine, the shown keys 2 and 3 go into an IN clause and one
    // lock is taken.
    EXPECT_EQ(filters.SelectionWhere(true), h.state().currentWhere);
    expectUnlocked(1);
    grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 2"));
    EXPECT_EQ(filters.SelectionWhere(true), QStringLiteral("WHERE VIN_IDX IN (2,3)"));
    expectUnlocked(2);

    // A special filter that cannot load is told through the window, once.
    TDM_Objet* const kept = std::exchange(DM_Objet, nullptr);
    filters.ApplyDishFilter(800);
    DM_Objet = kept;
    EXPECT_TRUE(h.state().dishFilterApplied);
    EXPECT_EQ(h.state().currentWhere, dishCondition(800));
    EXPECT_EQ(h.errors.size(), 1);
    EXPECT_TRUE(boxes().isEmpty()) << "the window decides how to show it";
}

TEST_F(FeatureAlone, DisplayModesDrawTheGridAndAskTheWindowForThumbnails)
{
    const QString label = imagesFolder() + QStringLiteral("label.jpg");
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(label));
    wine(1, QStringLiteral("Alpha"), 2);
    exec({QStringLiteral("UPDATE vins SET vin_etiquette = '%1' WHERE vin_idx = 1").arg(label)});
    FeatureHost& h = host();
    DisplayModes display(h);
    ui::DataGrid& grid = *h.grid();
    load();

    // Colour mode 1 shows the colour column and not the bottle column, writes 1 to the setting and
    // takes one lock.
    display.setColourMode(1);
    EXPECT_TRUE(grid.isColumnVisible(wine::kColourColumn));
    EXPECT_FALSE(grid.isColumnVisible(wine::kBottleColumn));
    EXPECT_EQ(settings::GetDisplayWineColorInGrid(), 1);
    expectUnlocked(1);

    // The thumbnails load when the window gets the message the feature posts.
    h.actions().A_Show_Label->setChecked(true);
    display.A_Show_LabelExecute();
    EXPECT_TRUE(grid.isColumnVisible(wine::kThumbnailColumn));
    EXPECT_FALSE(grid.isColumnVisible(wine::kLabelColumn));
    EXPECT_TRUE(h.messages.isEmpty()) << "posted, not sent";
    // Only event processing delivers the posted message; the host records it but does not act on
    // it, so the test loads the thumbnails itself.
    processEvents();
    EXPECT_EQ(h.messages, QList<win::CaveMessage>{win::CaveMessage::ChargerEtiquettes});
    display.LoadLabelThumbnails();
    EXPECT_FALSE(grid.cellValue(1, wine::kThumbnailColumn).value<QImage>().isNull());

    h.actions().A_Show_Entries->setChecked(true);
    // Showing entries sets the state flag and reloads once through the host.
    display.A_Show_EntriesExecute();
    EXPECT_TRUE(h.state().showEntries);
    EXPECT_EQ(h.refreshes, 1);
}

TEST_F(FeatureAlone, StockRecalculationStoresReloadsOnceAndGivesTheGridBack)
{
    wine(1, QStringLiteral("Alpha"), 2);
    wine(2, QStringLiteral("Beta"), 3);
    // Every quantity is set to 9 so the recalculation is seen writing back the 2 and 3 bottles the
    // wines were created with.
    exec({QStringLiteral("UPDATE vins SET vin_qte = 9")});
    FeatureHost& h = host();
    MaintenanceCommands maintenance(h);
    load();
    ASSERT_TRUE(h.grid()->locate(2));

    maintenance.RecalcAllStocks(false);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LIST(vin_qte) FROM (SELECT vin_qte FROM vins ORDER BY vin_idx)")).toString(),
        QStringLiteral("2,3"));
    EXPECT_EQ(h.refreshes, 1);
    // The reload refocuses the wine focused before, whose value is now the recalculated 3.
    EXPECT_EQ(h.grid()->focusedKey(), QVariant(2)) << "the wine focused before";
    EXPECT_EQ(h.grid()->focusedValue(QStringLiteral("VIN_QTE")).toInt(), 3);
    expectUnlocked(1);
    // After the run the cellar's controls are enabled again and no wait window is left open.
    EXPECT_FALSE(h.dataModule()->MD_Cave.controlsDisabled());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ui::TF_Wait*>(top), nullptr);
    EXPECT_TRUE(h.errors.isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FeatureAlone, LayoutsFillTheMenuTheyAreGivenAndTellTheWindowWhatDoesNotLoad)
{
    wine(1, QStringLiteral("Alpha"), 2);
    FeatureHost& h = host();
    QMenu menu;
    menu.addAction(QStringLiteral("Save"));
    LayoutsAndExports layouts(h, menu, nullptr);
    ui::DataGrid& grid = *h.grid();
    load();

    grid.setColumnVisible(QStringLiteral("VIN_CUVEE"), false);
    const QString saved = dataFolder() + QStringLiteral("mine.grd");
    // Saving adds '.grd' to the given name, makes that file the current layout and adds its entry
    // to the menu.
    layouts.saveGridTo(dataFolder() + QStringLiteral("mine"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(h.state().currentLayoutFile, saved);
    ASSERT_EQ(menu.actions().size(), 3) << "the menu's own entry, a separator, the layout";
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    EXPECT_EQ(menu.actions()[2]->iconText(), QStringLiteral("mine"));

    grid.setColumnVisible(QStringLiteral("VIN_CUVEE"), true);
    // Triggering the entry loads the layout back, hiding again the column shown since the save.
    menu.actions()[2]->trigger();
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("VIN_CUVEE")));

    const QString broken = dataFolder() + QStringLiteral("broken.grd");
    ASSERT_TRUE(cave::test::writeFile(broken, "\x01\x02 not a layout"));
    // A file that is not a layout is reported to the host once and leaves the current layout file
    // unchanged.
    layouts.loadGridFrom(broken);
    EXPECT_EQ(h.errors.size(), 1);
    EXPECT_EQ(h.state().currentLayoutFile, saved);
}

TEST_F(FeatureAlone, SideWindowsHangOnTheWindowAndFilterThroughGridFilters)
{
    wine(1, QStringLiteral("Paired"), 3);
    wine(2, QStringLiteral("Other"), 2);
    // Wine 1's appellation 900 is paired with dish 800, so finding wines for that dish shows wine
    // 1 alone.
    exec({QStringLiteral("UPDATE vins SET vin_code_appellation = 900 WHERE vin_idx = 1"),
          QStringLiteral("INSERT INTO l_plats (plat_idx, plat_nom) VALUES (800, 'Lamb')"),
          QStringLiteral("INSERT INTO l_accords (acc_code_app, acc_code_plat) VALUES (900, 800)")});
    FeatureHost& h = host();
    GridFilters filters(h);
    SideWindows side(h, filters);
    load();
    ASSERT_TRUE(h.grid()->locate(1));

    side.A_DrinkWithExecute();
    QPointer<TF_Accords> pairing = side.pairingWindow();
    ASSERT_FALSE(pairing.isNull());
    // Side windows are parented to the host's widget; opening pairing turns on pairing mode,
    // checks its action and asks for one action sync.
    EXPECT_EQ(pairing->parentWidget(), h.widget());
    EXPECT_TRUE(h.state().pairingMode);
    EXPECT_TRUE(h.actions().A_DrinkWith->isChecked());
    EXPECT_EQ(h.syncs, 1);
    pairing->BtnFindWineForSelectedClick();
    EXPECT_EQ(h.state().currentWhere, dishCondition(800));
    EXPECT_EQ(h.grid()->filteredKeys(), QVariantList{1});

    side.OnPairingClosed();
    // The pairing window is deleted later, so deferred deletes are sent before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pairing.isNull());
    EXPECT_FALSE(h.state().pairingMode);
    EXPECT_FALSE(h.actions().A_DrinkWith->isChecked());
    // Closing pairing reloads once, and both wines come back.
    EXPECT_EQ(h.refreshes, 1);
    EXPECT_EQ(h.grid()->recordCount(), 2);

    // The friends action toggles its window: the first call opens it and shows the tasting level,
    // the second closes it, hides the level and reloads.
    side.A_FindWineDrinkWithFiendExecute();
    ASSERT_NE(side.friendsWindow(), nullptr);
    EXPECT_EQ(side.friendsWindow()->parentWidget(), h.widget());
    EXPECT_TRUE(h.grid()->isDetailLevelVisible(wine::kTastingLevel));
    side.A_FindWineDrinkWithFiendExecute();
    EXPECT_EQ(side.friendsWindow(), nullptr);
    EXPECT_FALSE(h.grid()->isDetailLevelVisible(wine::kTastingLevel));
    EXPECT_EQ(h.refreshes, 2);
    EXPECT_TRUE(h.errors.isEmpty());
}

// The recorder plug-in plays the wine record and the label report.
class PluginFeatureAlone : public FeatureAlone, protected RecorderProgram {
  protected:
    void SetUp() override
    {
        // The recorder is set up after the base fixture and torn down before it, and both plug-in
        // libraries are installed for each test.
        FeatureAlone::SetUp();
        setUpRecorder();
        for (const char* library : {"winesheet.so", "Reports/rep_labels.so"})
            install(QLatin1String(library));
    }
    void TearDown() override
    {
        tearDownRecorder();
        FeatureAlone::TearDown();
    }
};

TEST_F(PluginFeatureAlone, TheWineRecordLocksTheGridOnlyWhenAskedAndItsAnswerIsFocused)
{
    wine(1, QStringLiteral("Alpha"), 2);
    wine(2, QStringLiteral("Beta"), 3);
    FeatureHost& h = host();
    GridFilters filters(h);
    DisplayModes display(h);
    PluginCommands commands(h, filters, display);
    load();

    // With and without lockGridForForms: the depth seen while the plug-in's dialog is open is 1
    // only when locking was asked, and it is 0 again after the call.
    for (const bool lock : {false, true}) {
        SCOPED_TRACE(lock);
        h.state().lockGridForForms = lock;
        h.lockDepthDuringCalls.clear();
        h.grid()->first();
        commands.OpenWineRecord(0);
        // The record ends with mode 0 and key 1, the first row focused just before.
        EXPECT_TRUE(takeRecord(QStringLiteral("block.bin")).endsWith("_MODEOUVERTURE=0\r\n_CLE=1\r\n"));
        EXPECT_EQ(h.lockDepthDuringCalls, QList<int>{lock ? 1 : 0}) << "the record is owned by the window";
        EXPECT_EQ(h.lockDepth, 0);
    }
    EXPECT_EQ(h.refreshes, 0) << "no answer, no reload";

    // Wine 3 is added after the load and the plug-in answers 3, so the window reloads once and
    // focuses the new wine.
    wine(3, QStringLiteral("New wine"), 6);
    setenv(testplugin::kAnswerVariable, "3", 1);
    commands.OpenWineRecord(1);
    EXPECT_EQ(h.refreshes, 1);
    EXPECT_EQ(h.grid()->focusedKey(), QVariant(3));
    EXPECT_EQ(h.lockDepth, 0);

    // A label report of the focused wine; none on an empty grid.
    LabelPrinting labels(h, filters);
    labels.print(LabelPrinting::Kind::Labels, LabelPrinting::Scope::FocusedWine, LabelPrinting::Copies::One);
    // The report's condition names the focused wine 3, with ONE as the copies value.
    EXPECT_TRUE(takeRecord(QStringLiteral("report.bin")).endsWith("\r\n_WHERE=VIN_IDX =3\r\n_LIBRE=ONE\r\n"));
    // The test adds no friend 99, so the grid is expected to be empty and the whole-cellar report
    // writes no record.
    ASSERT_TRUE(bool(h.ReloadGrid(friendCondition(99))));
    labels.print(LabelPrinting::Kind::Labels, LabelPrinting::Scope::WholeCellar, LabelPrinting::Copies::All);
    EXPECT_TRUE(takeRecord(QStringLiteral("report.bin")).isEmpty());
    EXPECT_TRUE(h.errors.isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace cave::shell::test
