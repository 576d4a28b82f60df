// The registered messages the main window answers.
#include "MainWindowFixture.h"

#include "CaveMessages.h"
#include "DataGrid.h"
#include "GridConditions.h"

namespace cave::shell::test {
namespace {

using win::CaveMessage;

// Three wines keyed 1 to 3 give navigation a first, a middle and a last row. focused() reads the
// main grid's focused key, and send() delivers a registered message to the window with an optional
// wParam.
class Messages : public MainWindowFixture {
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (int key = 1; key <= 3; ++key)
            wine(key, QStringLiteral("Wine %1").arg(key), 2);
    }
    QVariant focused() { return m_window->grid()->focusedKey(); }
    void send(CaveMessage message, qintptr wParam = 0) { win::sendCaveMessage(m_window.get(), message, wParam); }
};

TEST_F(Messages, RecordNavigationStopsAtTheEnds)
{
    TF_Main& w = activatedWindow();
    // Starting on the first row lets PreviousRec be checked against the top edge before moving
    // down.
    w.grid()->first();

    send(CaveMessage::PreviousRec);
    EXPECT_EQ(focused(), QVariant(1)) << "already at the first row";
    send(CaveMessage::NextRec);
    EXPECT_EQ(focused(), QVariant(2));
    send(CaveMessage::LastRec);
    EXPECT_EQ(focused(), QVariant(3));
    send(CaveMessage::NextRec);
    EXPECT_EQ(focused(), QVariant(3)) << "already at the last row";
    send(CaveMessage::FirstRec);
    EXPECT_EQ(focused(), QVariant(1));
}

TEST_F(Messages, NavigationOnAOneRowGridDoesNothing)
{
    // Removing every entry and wine above key 1 leaves wine 1 as the grid's only row, so each move
    // has nowhere to go.
    exec({QStringLiteral("DELETE FROM entrees WHERE ent_code_vin > 1"),
          QStringLiteral("DELETE FROM vins WHERE vin_idx > 1")});
    TF_Main& w = activatedWindow();
    w.grid()->first();
    for (CaveMessage m :
         {CaveMessage::FirstRec, CaveMessage::PreviousRec, CaveMessage::NextRec, CaveMessage::LastRec}) {
        send(m);
        EXPECT_EQ(focused(), QVariant(1));
    }
    // The action handlers are called directly as well as through the messages, and they too must
    // keep the single row focused.
    w.A_NextRecExecute();
    w.A_PreviousRecExecute();
    EXPECT_EQ(focused(), QVariant(1));
}

TEST_F(Messages, DishFilterNeedsADishKey)
{
    TF_Main& w = activatedWindow();
    const QString normal = w.state().currentWhere;

    // A wParam of 0 carries no dish key, so the condition stays the normal one and the dish flag
    // stays off.
    send(CaveMessage::Sys, 0);
    EXPECT_EQ(w.state().currentWhere, normal);
    EXPECT_FALSE(w.state().dishFilterApplied);
    // Dish 5 does replace the condition with dishCondition(5), even though it leaves the grid
    // empty.
    send(CaveMessage::Sys, 5);
    EXPECT_EQ(w.state().currentWhere, dishCondition(5));
    EXPECT_TRUE(w.state().dishFilterApplied);
    EXPECT_EQ(w.grid()->recordCount(), 0) << "no wine suits dish 5";
    // The first dish (oysters, paired with Chablis) filters like any other.
    exec({QStringLiteral("UPDATE VINS SET VIN_CODE_APPELLATION = 73 WHERE VIN_IDX = 2")});
    // After the update, wine 2 is the one row dish 1 keeps, so it also takes the focus.
    send(CaveMessage::Sys, 1);
    EXPECT_EQ(w.state().currentWhere, dishCondition(1));
    EXPECT_EQ(w.grid()->recordCount(), 1);
    EXPECT_EQ(focused(), QVariant(2));
}

TEST_F(Messages, MaturityFilterReloadsWithTheClass)
{
    // Only wine 2 has maturity class 3, and it gets that class before the window opens, so
    // filtering on class 3 must leave key 2 alone.
    exec({QStringLiteral("UPDATE vins SET vin_maturite = 3 WHERE vin_idx = 2")});
    TF_Main& w = activatedWindow();

    send(CaveMessage::FiltrerMaturite, 3);

    EXPECT_TRUE(w.state().maturityFilterApplied);
    EXPECT_EQ(w.grid()->filteredKeys(), (QVariantList{2}));
}

TEST_F(Messages, UnrelatedMessagesChangeNothing)
{
    TF_Main& w = activatedWindow();
    const QString where = w.state().currentWhere;
    // Each of these five messages is sent with a non-zero wParam of 7. None of them may change the
    // condition or the three rows, or open a message box.
    for (CaveMessage m : {CaveMessage::AccordPlat, CaveMessage::OpenRec, CaveMessage::ShowAppellation,
                          CaveMessage::RefreshData, CaveMessage::FicheSortie})
        send(m, 7);
    EXPECT_EQ(w.state().currentWhere, where);
    EXPECT_EQ(w.grid()->recordCount(), 3);
    EXPECT_TRUE(boxes().isEmpty());
}

} // namespace
} // namespace cave::shell::test
