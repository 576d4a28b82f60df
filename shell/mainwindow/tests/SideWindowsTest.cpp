// The dish-pairing and friends side windows steering the main grid: opened
// and closed from their actions and by their own close buttons, transparency
// and position kept.
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "GridConditions.h"
#include "GridFilters.h"
#include "GridLayout.h"
#include "MainActions.h"
#include "Settings.h"
#include "SideWindows.h"
#include "TF_Accords.h"
#include "TF_Amis.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace cave::shell::test {
namespace {

// Posted messages, then the windows handed for deletion.
void settle()
{
    // Posted events run first, so the close handling of each side window takes place.
    processEvents();
    // Then the deferred deletions are forced, so that a QPointer to a closed window reads null
    // straight after settle().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test calls makeCellar() itself, so it can add wines or change stored settings before the
// window opens.
class SideWindowsTest : public MainWindowFixture {
  protected:
    // Wine 1 (appellation 900, paired with "Lamb") shared with Zoe, wine 2 with Anna.
    void makeCellar()
    {
        wine(1, QStringLiteral("Paired"), 3);
        wine(2, QStringLiteral("Other"), 2);
        // Wine 1's appellation 900 pairs only with Lamb (800). Cheese pairs with appellation 901,
        // which no wine has. Zoe (70) is linked to wine 1 through sortie 50, and Anna (71) to wine
        // 2 through sortie 51.
        exec({QStringLiteral("UPDATE vins SET vin_code_appellation = 900 WHERE vin_idx = 1"),
              QStringLiteral("INSERT INTO l_plats (plat_idx, plat_nom) VALUES (800, 'Lamb')"),
              QStringLiteral("INSERT INTO l_plats (plat_idx, plat_nom) VALUES (801, 'Cheese')"),
              QStringLiteral("INSERT INTO l_accords (acc_code_app, acc_code_plat) VALUES (900, 800)"),
              QStringLiteral("INSERT INTO l_accords (acc_code_app, acc_code_plat) VALUES (901, 801)"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (70, 'Zoe')"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (71, 'Anna')"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (50, 1, 1)"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (51, 2, 1)"),
              QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) "
                             "VALUES (1, 1, 50, 70)"),
              QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) "
                             "VALUES (2, 2, 51, 71)")});
    }
};

// Pairing mode is refused while the grid is empty. Once it is on, the window shows the focused
// wine's appellation and can filter the main grid by a dish.
TEST_F(SideWindowsTest, PairingModeNeedsARowAndItsWindowFollowsTheFocusedWine)
{
    makeCellar();
    TF_Main& w = activatedWindow();
    QAction* drinkWith = w.actions().A_DrinkWith;
    SideWindows& side = w.sideWindows();

    // Friend 99 shares no wine, which empties the grid, so the trigger must leave the action
    // unchecked and create no window.
    w.filters().ApplyFriendFilter(99); // an empty grid
    drinkWith->trigger();
    EXPECT_FALSE(w.state().pairingMode);
    EXPECT_FALSE(drinkWith->isChecked());
    EXPECT_EQ(side.pairingWindow(), nullptr);

    // RefreshGrid brings the rows back so that wine 1 can be focused before pairing mode is turned
    // on.
    ASSERT_TRUE(bool(w.RefreshGrid()));
    ASSERT_TRUE(w.grid()->locate(1));
    drinkWith->trigger();
    TF_Accords* pairing = side.pairingWindow();
    ASSERT_NE(pairing, nullptr);
    EXPECT_TRUE(w.state().pairingMode);
    EXPECT_TRUE(pairing->isVisible());
    EXPECT_TRUE(pairing->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(pairing->appellationCode(), QStringLiteral("900"));
    ASSERT_EQ(pairing->grid()->recordCount(), 1);
    EXPECT_EQ(pairing->grid()->focusedValue(QStringLiteral("PLAT_NOM")).toString(), QStringLiteral("Lamb"));

    // The focused wine without appellation leaves the window as it was.
    w.grid()->locate(2);
    EXPECT_EQ(pairing->appellationCode(), QStringLiteral("900"));

    // Searching for the selected dish, Lamb (800), sets dishCondition(800), which keeps wine 1
    // alone.
    pairing->BtnFindWineForSelectedClick();
    EXPECT_EQ(w.state().currentWhere, dishCondition(800));
    EXPECT_EQ(w.grid()->recordCount(), 1);
    // The reset goes back to the condition built from the ribbon's filter actions.
    pairing->BtnRAZFilterAccordClick();
    EXPECT_EQ(w.state().currentWhere, w.filters().condition());
}

TEST_F(SideWindowsTest, ClosingFromTheActionOrTheWindowFreesItOnce)
{
    makeCellar();
    TF_Main& w = activatedWindow();
    QAction* drinkWith = w.actions().A_DrinkWith;
    SideWindows& side = w.sideWindows();
    ASSERT_TRUE(w.grid()->locate(1));

    // Its own close button: pairing mode off and the grid back to the filter actions.
    drinkWith->trigger();
    // A QPointer shows whether the window was destroyed, without reading freed memory.
    QPointer<TF_Accords> pairing = side.pairingWindow();
    pairing->BtnFindWineForSelectedClick();
    // cxButton1 is the pairing window's own close button. Closing with it must also turn pairing
    // mode and the action off.
    pairing->findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    settle();
    EXPECT_TRUE(pairing.isNull());
    EXPECT_FALSE(w.state().pairingMode);
    EXPECT_FALSE(drinkWith->isChecked());
    EXPECT_EQ(w.state().currentWhere, w.filters().condition());

    // The action again: freed once, no message, the grid as it was.
    ASSERT_TRUE(w.grid()->locate(1));
    drinkWith->trigger();
    pairing = side.pairingWindow();
    pairing->BtnFindWineForSelectedClick();
    // Unchecking the action frees the window. The close() that follows reaches a window already
    // handed for deletion, and it must neither free it twice nor change the grid again.
    drinkWith->trigger();
    pairing->close(); // a late close of the window being freed does nothing
    settle();
    EXPECT_TRUE(pairing.isNull());
    EXPECT_EQ(side.pairingWindow(), nullptr);
    EXPECT_FALSE(drinkWith->isChecked());
    EXPECT_EQ(w.state().currentWhere, w.filters().condition()) << "closed by the action: the grid back to the cellar";

    // The friends window both ways.
    QAction* friends = w.actions().A_FindWineDrinkWithFiend;
    friends->trigger();
    QPointer<TF_Amis> amis = side.friendsWindow();
    ASSERT_FALSE(amis.isNull());
    // The friends window opens on Anna (71), the first friend by name, and filters the grid by her
    // at once.
    EXPECT_EQ(w.state().currentWhere, friendCondition(71));
    // The tasting detail level is shown while the friends window is open and hidden again once it
    // closes.
    EXPECT_TRUE(w.grid()->isDetailLevelVisible(wine::kTastingLevel));
    friends->trigger();
    amis->close();
    settle();
    EXPECT_TRUE(amis.isNull());
    EXPECT_FALSE(friends->isChecked());
    EXPECT_EQ(w.state().currentWhere, w.filters().condition()) << "closed by the action: the grid back to the cellar";
    EXPECT_FALSE(w.grid()->isDetailLevelVisible(wine::kTastingLevel));

    friends->trigger();
    amis = side.friendsWindow();
    // BtnClose is the friends window's own close button, the second way of closing it.
    amis->findChild<QPushButton*>(QStringLiteral("BtnClose"))->click();
    settle();
    EXPECT_TRUE(amis.isNull());
    EXPECT_EQ(side.friendsWindow(), nullptr);
    EXPECT_FALSE(friends->isChecked());
    EXPECT_EQ(w.state().currentWhere, w.filters().condition());
}

TEST_F(SideWindowsTest, FriendsFilterTheGridByTheFocusedFriend)
{
    makeCellar();
    TF_Main& w = activatedWindow();
    w.actions().A_FindWineDrinkWithFiend->trigger();
    TF_Amis* amis = w.sideWindows().friendsWindow();
    ASSERT_NE(amis, nullptr);
    EXPECT_TRUE(w.actions().A_FindWineDrinkWithFiend->isChecked());
    EXPECT_EQ(w.state().currentWhere, friendCondition(71)) << "Anna comes first by name";
    EXPECT_EQ(w.grid()->filteredKeys(), QVariantList{2});
    // Moving the friends grid to Zoe (70) refilters the main grid to her wine, key 1.
    amis->grid()->next();
    EXPECT_EQ(w.state().currentWhere, friendCondition(70));
    EXPECT_EQ(w.grid()->filteredKeys(), QVariantList{1});
}

// However a side window is closed, the grid comes back as the user arranged
// it: the ribbon filters' condition, the grouping, the filter row, the sort
// and the columns, and the rows they show.
TEST_F(SideWindowsTest, ClosingASideWindowKeepsTheGridAsArranged)
{
    makeCellar();
    wine(3, QStringLiteral("Third"), 4);
    // Wines 1 and 3 share country 1 and region 3, and wine 2 is in country 2, so grouping by
    // country and by region both have groups to show.
    exec({QStringLiteral("UPDATE vins SET vin_code_pays = 1, vin_code_region = 3 WHERE vin_idx IN (1, 3)"),
          QStringLiteral("UPDATE vins SET vin_code_pays = 2 WHERE vin_idx = 2")});
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    ASSERT_TRUE(a.A_ShowAll->isChecked()) << "as a new cellar starts";
    // Hiding the wines with no stock changes the ribbon's condition, so what comes back is checked
    // against a non-default condition.
    a.A_HideStockEmpty->trigger();

    using Step = std::function<void()>;
    // The buttons are looked up on each call because every opening creates a new window.
    auto pairingButton = [&w] {
        return w.sideWindows().pairingWindow()->findChild<QPushButton*>(QStringLiteral("cxButton1"));
    };
    auto friendsButton = [&w] {
        return w.sideWindows().friendsWindow()->findChild<QPushButton*>(QStringLiteral("BtnClose"));
    };
    // The pairing window needs a focused row, so wine 1 is located first. The dish search then
    // makes the window actually filter the grid.
    const Step openPairing = [&] {
        ASSERT_TRUE(w.grid()->locate(1));
        a.A_DrinkWith->trigger();
        ASSERT_NE(w.sideWindows().pairingWindow(), nullptr);
        w.sideWindows().pairingWindow()->BtnFindWineForSelectedClick();
    };
    const Step openFriends = [&] {
        a.A_FindWineDrinkWithFiend->trigger();
        ASSERT_NE(w.sideWindows().friendsWindow(), nullptr);
    };
    const struct {
        const char* window;
        Step open;
        Step close;
    } sides[] = {
        {"pairing, its close button", openPairing, [&] { pairingButton()->click(); }},
        {"pairing, the ribbon", openPairing, [&] { a.A_DrinkWith->trigger(); }},
        {"friends, its close button", openFriends, [&] { friendsButton()->click(); }},
        {"friends, the ribbon", openFriends, [&] { a.A_FindWineDrinkWithFiend->trigger(); }},
    };
    const QList<QPair<QAction*, QString>> groupBy = {{a.A_Group_Country, QStringLiteral("PAY_NOM")},
                                                     {a.A_Group_Region, QStringLiteral("REG_NOM")}};
    for (const auto& side : sides) {
        // levels runs over 0, 1 and 2: no grouping, then by country, then by country and region,
        // each arranged by triggering the actions in turn.
        for (qsizetype levels = 0; levels <= groupBy.size(); ++levels) {
            SCOPED_TRACE(std::string(side.window) + ", grouped by " + std::to_string(levels) + " column(s)");
            ui::DataGrid& grid = *w.grid();
            // Clearing the grouping first keeps each run from building on the grouping left by the
            // one before.
            grid.setGrouping({});
            QStringList grouping;
            for (qsizetype i = 0; i < levels; ++i) {
                groupBy.at(i).first->trigger();
                grouping << groupBy.at(i).second;
            }
            grid.setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 2"));
            grid.sortBy(QStringLiteral("VIN_MILLESIME"), Qt::DescendingOrder);
            // The width depends on levels, so every run saves a layout that differs from the
            // previous one and a stale layout cannot pass.
            grid.setColumnWidth(QStringLiteral("VIN_CUVEE"), 133 + int(levels));
            ASSERT_EQ(grid.grouping(), grouping);
            // The layout, the condition and the shown keys are taken before the side window opens
            // and compared after it closes.
            const std::string layout = ui::layoutToText(grid.saveLayout()).toStdString();
            const QString where = w.state().currentWhere;
            const QVariantList shown = grid.filteredKeys();

            side.open();
            settle();
            EXPECT_NE(w.state().currentWhere, where) << "the side window filters the grid";
            side.close();
            settle();
            // Both accessors must be null, whichever window was used and whichever way it was
            // closed.
            EXPECT_EQ(w.sideWindows().pairingWindow(), nullptr);
            EXPECT_EQ(w.sideWindows().friendsWindow(), nullptr);
            EXPECT_EQ(w.state().currentWhere, where);
            EXPECT_EQ(grid.grouping().join(QLatin1Char(',')), grouping.join(QLatin1Char(',')));
            EXPECT_EQ(ui::layoutToText(grid.saveLayout()).toStdString(), layout);
            EXPECT_EQ(grid.filteredKeys(), shown);
            // Each grouping action must stay checked exactly when its column is part of the
            // grouping.
            for (const auto& [action, column] : groupBy)
                EXPECT_EQ(action->isChecked(), grouping.contains(column)) << column.toStdString();
        }
    }
}

TEST_F(SideWindowsTest, TransparencyIsSharedAndPositionsComeBackOnScreen)
{
    makeCellar();
    // The friends window's stored left of 50000 and top of -40 lie off the screen, while the
    // pairing window's stored place fits.
    settings::SaveFormPosition(QStringLiteral("F_Amis"), {50000, -40, 300, 280});
    settings::SaveFormPosition(QStringLiteral("F_Accords"), {30, 40, 310, 290});
    TF_Main& w = activatedWindow();
    w.actions().A_FindWineDrinkWithFiend->trigger();
    TF_Amis* amis = w.sideWindows().friendsWindow();
    // The off-screen position becomes (0, 0). Stored as height 300 and width 280, the size reads
    // QSize(280, 300).
    EXPECT_EQ(amis->pos(), QPoint(0, 0)) << "pulled back onto the screen";
    EXPECT_EQ(amis->size(), QSize(280, 300));
    amis->transparencySlider()->setValue(150);
    // The slider's value is applied as an opacity of value / 255, so 150 gives about 0.59.
    EXPECT_NEAR(amis->windowOpacity(), 150 / 255.0, 0.01);
    amis->move(20, 25);
    // Closing saves the moved position, which the reload below reads back.
    amis->close();
    settle();
    settings::FormPosition saved;
    ASSERT_TRUE(settings::LoadFormPosition(QStringLiteral("F_Amis"), saved));
    EXPECT_EQ(QPoint(saved.left, saved.top), QPoint(20, 25));

    ASSERT_TRUE(w.grid()->locate(1));
    w.actions().A_DrinkWith->trigger();
    TF_Accords* pairing = w.sideWindows().pairingWindow();
    // The pairing window opens with the 150 set on the friends window, since the transparency is
    // shared between the two.
    EXPECT_EQ(pairing->transparencySlider()->value(), 150);
    EXPECT_EQ(pairing->pos(), QPoint(30, 40));
    pairing->transparencySlider()->setValue(10);
    // A value of 10 is held at 120, which this check takes as the slider's lower bound.
    EXPECT_EQ(pairing->transparency(), 120) << "not below the slider's range";
}

} // namespace
} // namespace cave::shell::test
