// The sheet's commands in each state of the wine, through the buttons the
// user sees: which are enabled and shown, the producer field that only a
// pick fills, the track bar that rates a wine at rest, and the open-record
// message.
#include "SheetFixture.h"

#include "CaveMessages.h"
#include "DM_Winesheet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace cave::winesheet::test {
namespace {

// The state a command needs to be enabled in. AtRestWithStock means at rest and with a stock above
// zero, as expectState works it out.
enum class When { AtRest, Editing, AtRestWithStock };

// One rule per ribbon action: the state that enables it, and whether it is hidden, not just greyed
// out, while disabled. Only A_Dupliquer and A_WebFindWine hide.
const struct {
    const char* action;
    When enabled;
    bool hiddenWhenDisabled;
} kRules[] = {
    {"A_Nouveau", When::AtRest, false},
    {"A_Modifier", When::AtRest, false},
    {"A_Supprimer", When::AtRest, false},
    {"A_Dupliquer", When::AtRest, true},
    {"A_FirstRec", When::AtRest, false},
    {"A_PreviousRec", When::AtRest, false},
    {"A_NextRec", When::AtRest, false},
    {"A_LastRec", When::AtRest, false},
    {"A_Fermer", When::AtRest, false},
    {"A_Gerer_Stock", When::AtRest, false},
    {"A_SendWineForm", When::AtRest, false},
    {"A_Nouveau_Achat", When::AtRest, false},
    {"A_Consommer", When::AtRestWithStock, false},
    {"A_Valider", When::Editing, false},
    {"A_Annuler", When::Editing, false},
    {"A_WebFindWine", When::Editing, true},
};

class SheetStates : public SheetFixture {
  protected:
    // Every rule in one state; `stock` is the wine's VIN_QTE.
    void expectState(const char* state, bool editing, int stock)
    {
        // Names the state in every failure, because the same rules are checked several times in
        // one test.
        SCOPED_TRACE(state);
        for (const auto& rule : kRules) {
            // Maps the rule to the expected enabled flag. For example, A_Consommer at rest with a
            // stock of 3 is on, but with the stock of 0 given for a new vintage or a new wine it
            // is off.
            const bool on = rule.enabled == When::Editing  ? editing
                            : rule.enabled == When::AtRest ? !editing
                                                           : !editing && stock > 0;
            QToolButton* b = ribbonButton(rule.action);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->isEnabled(), on) << rule.action;
            // A button is visible when it is enabled, or when its rule keeps it visible while
            // disabled. For example, A_WebFindWine at rest has on false and hiddenWhenDisabled
            // true, so it must be hidden.
            EXPECT_EQ(!b->isHidden(), on || !rule.hiddenWhenDisabled) << rule.action;
        }
        // In every state the producer field takes no typing. Only the pick button, enabled while
        // editing, fills it, and the country clear button shows only while editing.
        EXPECT_TRUE(line("Ed_Producteur")->isReadOnly()) << "the producer is only picked";
        EXPECT_EQ(sheet().findChild<QToolButton*>(QStringLiteral("BtnSelectProducer"))->isEnabled(), editing);
        EXPECT_EQ(!sheet().findChild<QToolButton*>(QStringLiteral("ClearCountry"))->isHidden(), editing);
    }
};

TEST_F(SheetStates, CommandsFollowTheWineStateAndComeBackAfterEachEdit)
{
    open(0, 1);
    // The stock is read from the loaded record. It must be positive so that A_Consommer is really
    // seen enabled at rest.
    const int stock = m_data->MD_F_Vin.value(QStringLiteral("VIN_QTE")).toInt();
    ASSERT_GT(stock, 0);
    expectState("at rest", false, stock);
    click("A_Modifier");
    expectState("editing", true, stock);
    click("A_Annuler");
    expectState("after cancel", false, stock);
    click("A_Modifier");
    expectState("editing again", true, stock);
    click("A_Valider");
    expectState("after save", false, stock);
    // Duplicate starts editing a new vintage, which has no bottles yet, so it is checked with a
    // stock of 0.
    click("A_Dupliquer");
    expectState("new vintage", true, 0);
    click("A_Annuler");
    ASSERT_FALSE(isOpen()) << "a cancelled new vintage closes the sheet";

    open(0, 1);
    click("A_Nouveau");
    expectState("new wine", true, 0);
    // A new wine must show no message box.
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

TEST_F(SheetStates, TheProducerFieldTakesNoTypingAndThePickedProducerIsKept)
{
    open(0, 1);
    const QString before = wineRow(1, QStringLiteral("VIN_CODE_PRODUCTEUR"));
    click("A_Modifier");
    // The field is read-only, so the typed text must not reach it, and saving keeps the stored
    // producer code.
    type("Ed_Producteur", QStringLiteral("Typed producer"));
    EXPECT_NE(line("Ed_Producteur")->text(), QStringLiteral("Typed producer"));
    click("A_Valider");
    EXPECT_EQ(wineRow(1, QStringLiteral("VIN_CODE_PRODUCTEUR")), before);
}

TEST_F(SheetStates, TheTrackBarRatesAWineAtRest)
{
    open(0, 2);
    auto* bar = sheet().findChild<QSlider*>(QStringLiteral("CBNoteTrackbar"));
    ASSERT_TRUE(bar && bar->isEnabled());
    bar->setFocus();
    // The bar starts at 0, End takes it to its maximum and Left goes one step back. The stored 4
    // is therefore one step below the maximum, and VIN_MAJ_ETOILES is stored as O. wineRow joins
    // the two columns with a bar.
    bar->setValue(0);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_TRUE(m_data->wineEditing()) << "moving the bar starts editing the wine";
    QTest::keyClick(bar, Qt::Key_Left);
    click("A_Valider");
    EXPECT_EQ(wineRow(2, QStringLiteral("VIN_NOTE_ETOILES, VIN_MAJ_ETOILES")), QStringLiteral("4|O"));
}

// A wheel rolling past the bar leaves the rating alone; once the bar has the
// focus the wheel moves it like the keys do.
TEST_F(SheetStates, TheWheelRatesOnlyThroughTheFocusedBar)
{
    open(0, 2);
    auto* bar = sheet().findChild<QSlider*>(QStringLiteral("CBNoteTrackbar"));
    ASSERT_TRUE(bar);
    const int before = bar->value();
    const auto roll = [bar] {
        // One wheel notch, an angle delta of 120, at the bar's centre, sent straight to the bar.
        const QPointF at = QPointF(bar->rect().center());
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    };
    // Focus goes to another field first, so the first roll reaches a bar without focus.
    line("EdCuvee")->setFocus();
    roll();
    EXPECT_EQ(bar->value(), before);
    EXPECT_FALSE(m_data->wineEditing()) << "no rating the user never chose";
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    roll();
    EXPECT_NE(bar->value(), before);
    EXPECT_TRUE(m_data->wineEditing());
    click("A_Annuler");
    // Cancel must take back the rating the wheel made.
    EXPECT_EQ(wineRow(2, QStringLiteral("VIN_NOTE_ETOILES")).toInt(), before);
}

// Edit is offered on a stored wine only: on no wine it would save a wine
// without its first purchase.
TEST_F(SheetStates, EditNeedsAStoredWine)
{
    // The wine count is taken before, so the check at the end proves that neither key saved a
    // wine.
    const int wines = scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt();
    // Key 0 opens an empty wine, and 999999 stands for a key with no stored wine.
    for (const int key : {0, 999999}) {
        SCOPED_TRACE(key);
        open(0, key);
        EXPECT_FALSE(ribbonButton("A_Modifier")->isEnabled());
        EXPECT_TRUE(ribbonButton("A_Nouveau")->isEnabled());
        sheet().A_Modifier(); // as a shortcut would, were it let through
        EXPECT_FALSE(m_data->wineEditing());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS")).toInt(), wines);
    open(0, 1);
    EXPECT_TRUE(ribbonButton("A_Modifier")->isEnabled());
}

TEST_F(SheetStates, TheOpenRecordMessageOpensAnyKeyButNeverDropsEdits)
{
    open(0, 1);
    const auto post = [this](int key) {
        // The message is posted and then delivered at once with sendPostedEvents, so its effect
        // can be checked on the next line.
        QCoreApplication::postEvent(&sheet(), new win::CaveMessageEvent(win::CaveMessage::OpenRec, key, 0));
        QCoreApplication::sendPostedEvents(&sheet());
    };
    auto* winery = sheet().findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"));
    click("A_Modifier");
    post(2);
    // Wine 1's winery is still shown because the sheet was editing when the message came.
    EXPECT_EQ(winery->currentText(), QStringLiteral("Château Laroque-Brunet")) << "ignored while editing";
    click("A_Annuler");
    post(2);
    EXPECT_EQ(winery->currentText(), QStringLiteral("Château des Grives"));
    post(0);
    // Key 0 loads an empty wine and sets the sheet's state key to 0.
    EXPECT_EQ(winery->currentText(), QString()) << "key 0: an empty wine";
    EXPECT_EQ(m_state.wineKey, 0);
}

TEST_F(SheetStates, EnterInAFieldOfMoreInformationPressesNoButton)
{
    open(0, 1);
    showTab("TS_Comp");
    click("A_Modifier");
    // Whatever window would open is counted and closed.
    int opened = 0;
    // Every 10 ms the timer closes any modal window and counts it. The 30 ms wait after each
    // Return lets it run before the next field.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            ++opened;
            window->close();
        }
    });
    closer.start(10);
    // These are the fields of the TS_Comp tab, shown above.
    for (const char* field : {"EdPerso1", "Ed_Document", "EdNoteTexte"}) {
        type(field, QStringLiteral("x"));
        QTest::keyClick(line(field), Qt::Key_Return);
        QTest::qWait(30);
    }
    EXPECT_EQ(opened, 0) << "no file chooser, no window";
    EXPECT_TRUE(m_data->wineEditing());
}

} // namespace
} // namespace cave::winesheet::test
