/*
 * Drives the ribbon widgets against real Qt objects. Actions are created and looked up by name
 * through ActionList, then shown as large or small buttons in the groups of named tabs. The ribbon
 * must fit a window by collapsing groups into single menu buttons, in an order set by which groups
 * are marked to fold last, and expand them again when there is room. Radio menus share one
 * exclusive group between their entries and added named actions, and can be emptied and rebuilt.
 * Several tests show a QMainWindow and process events, because collapsing follows the laid-out
 * width.
 */
#include "Ribbon.h"
#include "ActionList.h"
#include "RadioMenu.h"
#include "RibbonGroup.h"
#include "RibbonTab.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

using namespace cave::ui;

namespace {

TEST(ActionListTest, actionsAreNamedCheckableAndGroupedExclusively)
{
    ActionList actions;
    QAction* newWine = actions.add(QStringLiteral("A_Nouveau"), QStringLiteral("Nouveau"));
    // Adding a name that already exists returns the action already made for it rather than a
    // second one.
    EXPECT_EQ(actions.add(QStringLiteral("A_Nouveau")), newWine);
    EXPECT_EQ(newWine->objectName(), QStringLiteral("A_Nouveau"));
    EXPECT_FALSE(newWine->isCheckable());
    EXPECT_TRUE(actions.add(QStringLiteral("A_ShowAll"), QString(), true)->isCheckable());

    // Actions added under the same group name are exclusive, so triggering one unchecks the other.
    QAction* stars = actions.addRadio(QStringLiteral("Notation"), QStringLiteral("A_ShowNotation_Stars"));
    QAction* heart = actions.addRadio(QStringLiteral("Notation"), QStringLiteral("A_ShowNotation_Heart"));
    stars->setChecked(true);
    heart->trigger();
    EXPECT_FALSE(stars->isChecked());
    EXPECT_TRUE(actions.isChecked(QStringLiteral("A_ShowNotation_Heart")));
    EXPECT_EQ(actions.radioGroup(QStringLiteral("Notation"))->checkedAction(), heart);

    EXPECT_TRUE(actions.setHint(QStringLiteral("A_Nouveau"), QStringLiteral("Créer un vin")));
    EXPECT_EQ(newWine->toolTip(), QStringLiteral("Créer un vin"));
    // Unknown names are reported by a false result or a null action rather than by creating
    // anything.
    EXPECT_FALSE(actions.setCaption(QStringLiteral("A_Unknown"), QStringLiteral("x")));
    EXPECT_EQ(actions.action(QStringLiteral("A_Unknown")), nullptr);
}

TEST(RibbonTest, buttonsShowAndTriggerTheirActions)
{
    Ribbon ribbon;
    ActionList actions;
    RibbonGroup* group = ribbon.addTab(QStringLiteral("RibbonTabBottles"), QStringLiteral("Vos bouteilles"))
                             ->addGroup(QStringLiteral("Wines"), QStringLiteral("Gérer"));
    QAction* open = actions.add(QStringLiteral("A_OpenWine"), QStringLiteral("Ouvrir"));
    QAction* multi = actions.add(QStringLiteral("A_MultiSelect"), QStringLiteral("Multi"), true);
    QToolButton* large = group->addLargeButton(open);
    QToolButton* small = group->addSmallButton(multi);
    EXPECT_EQ(large->iconSize(), QSize(32, 32));
    EXPECT_EQ(large->text(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(group->button(multi), small);

    QSignalSpy triggered(open, &QAction::triggered);
    // The buttons forward to their actions: a click triggers once, and a checkable action toggles.
    large->click();
    EXPECT_EQ(triggered.count(), 1);
    small->click();
    EXPECT_TRUE(multi->isChecked());
    // Disabling the action and changing its caption through ActionList both reach the button with
    // no call on the button itself.
    open->setEnabled(false);
    EXPECT_FALSE(large->isEnabled());
    actions.setCaption(QStringLiteral("A_OpenWine"), QStringLiteral("Open"));
    EXPECT_EQ(large->text(), QStringLiteral("Open"));
}

TEST(RibbonTest, tabsSwitchByNameAndKeepTheirCaptions)
{
    Ribbon ribbon;
    ribbon.addTab(QStringLiteral("RibbonTabBottles"), QStringLiteral("Vos bouteilles"));
    ribbon.addTab(QStringLiteral("RibbonTabStats"), QStringLiteral("Impressions et statistiques"));
    ribbon.addTab(QStringLiteral("RibbonTabParams"), QStringLiteral("Paramètres"));
    QSignalSpy changed(&ribbon, &Ribbon::currentTabChanged);
    // A known name switches the tab and emits currentTabChanged once, carrying the name.
    ribbon.setCurrentTab(QStringLiteral("RibbonTabParams"));
    EXPECT_EQ(ribbon.currentTab(), QStringLiteral("RibbonTabParams"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toString(), QStringLiteral("RibbonTabParams"));
    ribbon.setTabCaption(QStringLiteral("RibbonTabBottles"), QStringLiteral("Your bottles"));
    EXPECT_EQ(ribbon.tabCaption(QStringLiteral("RibbonTabBottles")), QStringLiteral("Your bottles"));
    // An unknown name leaves the current tab as it was.
    ribbon.setCurrentTab(QStringLiteral("Nope"));
    EXPECT_EQ(ribbon.currentTab(), QStringLiteral("RibbonTabParams"));
}

TEST(RibbonTest, aFullTabFitsA1024WideWindowByCollapsingItsRightmostGroups)
{
    QMainWindow window;
    auto* ribbon = new Ribbon;
    window.setMenuWidget(ribbon);
    ActionList actions;
    RibbonTab* tab = ribbon->addTab(QStringLiteral("RibbonTabBottles"), QStringLiteral("Vos bouteilles"));
    // Eight groups of four long-captioned large buttons are wider than 1024 pixels, so some groups
    // must collapse.
    for (int g = 0; g < 8; ++g) {
        RibbonGroup* group = tab->addGroup(QStringLiteral("G%1").arg(g), QStringLiteral("Groupe %1").arg(g));
        for (int b = 0; b < 4; ++b)
            group->addLargeButton(
                actions.add(QStringLiteral("A_%1_%2").arg(g).arg(b), QStringLiteral("Bouton long %1").arg(b)));
    }
    window.resize(1024, 768);
    window.show();
    // Collapsing depends on the laid-out width, so events are processed before any size is
    // checked.
    QApplication::processEvents();
    EXPECT_LE(window.width(), 1024);
    EXPECT_LE(ribbon->minimumSizeHint().width(), 1024);
    // A scroll range of zero shows the fit came from collapsing, not from scrolling the tab.
    EXPECT_EQ(tab->horizontalScrollBar()->maximum(), 0); // nothing to scroll
    EXPECT_LT(ribbon->height(), 200);

    // The rightmost groups collapsed, the left ones not; every command stays reachable.
    const QList<RibbonGroup*> groups = tab->groups();
    EXPECT_FALSE(groups.first()->isCollapsed());
    EXPECT_TRUE(groups.last()->isCollapsed());
    bool seenCollapsed = false;
    for (RibbonGroup* group : groups) {
        SCOPED_TRACE(group->name().toStdString());
        // Once a collapsed group has been seen, every group to its right must also be collapsed.
        EXPECT_TRUE(!seenCollapsed || group->isCollapsed()); // collapsed groups are the rightmost
        seenCollapsed = group->isCollapsed();
        if (!group->isCollapsed()) {
            EXPECT_LE(group->geometry().right(), tab->viewport()->width());
            continue;
        }
        QToolButton* button = group->collapsedButton();
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text().simplified(), group->caption());
        // A collapsed group's button menu holds all four of its actions, and triggering one still
        // fires the action.
        EXPECT_EQ(button->menu()->actions().size(), 4);
        QSignalSpy triggered(button->menu()->actions().last(), &QAction::triggered);
        button->menu()->actions().last()->trigger();
        EXPECT_EQ(triggered.count(), 1);
    }

    // Room again: the groups come back.
    window.resize(3000, 768);
    QApplication::processEvents();
    for (RibbonGroup* group : groups)
        EXPECT_FALSE(group->isCollapsed()) << group->name().toStdString();
}

TEST(RibbonTest, theGroupsOfTheMainCommandsFoldAfterAllOthers)
{
    QMainWindow window;
    auto* ribbon = new Ribbon;
    window.setMenuWidget(ribbon);
    ActionList actions;
    RibbonTab* tab = ribbon->addTab(QStringLiteral("RibbonTabWine"), QStringLiteral("Vin"));
    for (int g = 0; g < 5; ++g) {
        RibbonGroup* group = tab->addGroup(QStringLiteral("G%1").arg(g), QStringLiteral("Groupe %1").arg(g));
        for (int b = 0; b < 3; ++b)
            group->addLargeButton(
                actions.add(QStringLiteral("A_%1_%2").arg(g).arg(b), QStringLiteral("Bouton long %1").arg(b)));
    }
    const QList<RibbonGroup*> groups = tab->groups();
    // The first, a middle and the last group hold the main commands.
    for (int main : {0, 2, 4})
        groups[main]->setFoldedLast(true);
    window.show();
    const struct {
        const char* name;
        int folded; // how many of the other groups do not fit
        QList<bool> collapsed;
    } cases[] = {
        {"room for all", 0, {false, false, false, false, false}},
        {"one group too many", 1, {false, false, false, true, false}},
        {"two groups too many", 2, {false, true, false, true, false}},
        {"three groups too many", 3, {false, true, false, true, true}},
    };
    // The full width is the sum of each group's expanded width plus 3 pixels per group. The window
    // is then given 40 more than that, minus one fold saving per group that must collapse.
    int all = 0;
    for (RibbonGroup* group : groups)
        all += group->widthWhen(false) + 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fold saves group 1's expanded width minus its collapsed width, plus 2 pixels of
        // slack.
        const int fold = groups[1]->widthWhen(false) - groups[1]->widthWhen(true) + 2;
        window.resize(all + 40 - c.folded * fold, 500);
        QApplication::processEvents();
        // fitGroups is called directly after processEvents, so the check sees a fit made for the
        // final window width.
        tab->fitGroups();
        QList<bool> collapsed;
        for (RibbonGroup* group : groups)
            collapsed << group->isCollapsed();
        // The other groups fold from the right: group 3 goes first, then group 1. With a third
        // fold needed and no other group left, the rightmost main-command group, 4, collapses.
        EXPECT_EQ(collapsed, c.collapsed);
    }
}

TEST(RadioMenuTest, entriesFormOneGroupAndCanBeRebuilt)
{
    RadioMenu menu;
    ActionList actions;
    QAction* none = actions.add(QStringLiteral("A_StyleNone"), QStringLiteral("Aucun style"));
    // The named action joins the menu's exclusive group, so triggering it later unchecks sky.
    menu.addGroupAction(none);
    QAction* sky = menu.addEntry(QStringLiteral("LondonLiquidSky"), QStringLiteral("LondonLiquidSky.skinres"));
    // The last argument checks the new entry, so cellar is checked before anything is triggered.
    QAction* cellar = menu.addEntry(QStringLiteral("Cellar"), QStringLiteral("Cellar.skinres"), QIcon(), true);
    EXPECT_EQ(menu.checkedEntry(), cellar);
    QSignalSpy picked(&menu, &RadioMenu::entryTriggered);
    sky->trigger();
    EXPECT_EQ(menu.checkedEntry(), sky);
    ASSERT_EQ(picked.count(), 1);
    none->trigger();
    EXPECT_FALSE(sky->isChecked());

    menu.clearEntries();
    EXPECT_TRUE(menu.entries().isEmpty());
    EXPECT_TRUE(menu.actions().isEmpty());
    // clearEntries empties the menu, but the action is still held by ActionList and can be added
    // again.
    EXPECT_EQ(actions.action(QStringLiteral("A_StyleNone")), none); // the named action survives
    menu.addGroupAction(none);
    menu.addEntry(QStringLiteral("Français (FR)"), QStringLiteral("FR"));
    // The count of 2 includes the re-added group action as well as the new entry.
    EXPECT_EQ(menu.entries().size(), 2);
}

} // namespace
