// The keys of the purchase and exit forms, pressed in the real forms: Esc
// closes at once while nothing was typed and asks first once something was;
// Ctrl+Enter, Ctrl+Return and Alt+O press OK, which says so in its hint;
// Enter alone presses nothing (a scanner types it).
#include "DbTestKit.h"
#include "StockFixture.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

using namespace cave;
using namespace cave::stocktest;

namespace {

// One stock form as the key tests drive it. The library is loaded through `run`. `keyLine` becomes
// the block line that opens the form on a wine. `comment` is the edit typed into. `table` and
// `wineField` let `rowsOf` count what OK wrote.
struct StockFormKeys {
    const char* library;
    const char* keyLine; // the parameter naming the wine
    const char* comment; // the comment field
    const char* table;   // where OK writes
    const char* wineField;
};

// Both forms get the same checks, since every test loops over this array.
const StockFormKeys kForms[] = {
    {"stockin.dll", "_CLE", "EdCommentaire", "ENTREES", "ENT_CODE_VIN"},
    {"stockout.dll", "_CLE", "Ed_Sort_commentaire", "SORTIES", "SOR_CODE_VIN"},
};

class StockKeysTest : public StockFixture {
  protected:
    // Counts the table's rows for the wine. The table and column names are spliced into the SQL
    // text and the wine is bound as a parameter. Tests compare counts before and after a run to
    // tell whether OK wrote a row.
    int rowsOf(const StockFormKeys& form, int wine)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(form.table), QLatin1String(form.wineField)),
                      {wine});
    }
    // Opens `form` on `wine` and runs `act` once it is the active window.
    QString open(const StockFormKeys& form, int wine, const std::function<void(QWidget*)>& act)
    {
        // Builds a single block line such as "_CLE=7" and returns what `run` returns. The tests
        // expect "1" when the form saved and "0" when it did not.
        return run(form.library, {QStringLiteral("%1=%2").arg(QLatin1String(form.keyLine)).arg(wine)},
                   [&](QWidget* window) {
                       // `press` sends keys to the application's focus widget, so the form's
                       // window must be active before `act` presses anything.
                       EXPECT_TRUE(QTest::qWaitForWindowActive(window));
                       act(window);
                   });
    }
    // Focuses the named edit and types into it, so later `press` calls land in that field. A
    // missing field fails the test, but the `ASSERT_NE` only returns from this helper, not from
    // the test.
    static void type(QWidget* window, const char* field, const char* text)
    {
        auto* edit = window->findChild<QLineEdit*>(QLatin1String(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setFocus();
        QTest::keyClicks(edit, QLatin1String(text));
    }
    // Keys go to whichever widget has focus, as a user's would. After `type` that is the comment
    // field.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Clears the message-box answer so a "yes" or "no" set in one test cannot answer a box in the
    // next.
    void TearDown() override
    {
        unsetenv("CORKHAVEN_MSGBOX_ANSWER");
        StockFixture::TearDown();
    }
};

} // namespace

TEST_F(StockKeysTest, EscClosesAtOnceUntilSomethingIsTypedThenAsks)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 6);
    for (const StockFormKeys& form : kForms) {
        SCOPED_TRACE(form.library);
        const int before = rowsOf(form, wine);

        // Starts as true so the check fails if the callback never ran. `openAfterYes` below does
        // the same.
        bool open = true;
        EXPECT_EQ(this->open(form, wine,
                             [&](QWidget* window) {
                                 press(Qt::Key_Escape);
                                 open = window->isVisible();
                                 closeIfOpen(window);
                             }),
                  QStringLiteral("0"));
        EXPECT_FALSE(open) << "nothing typed: closed at once";
        // Closing an untouched form asks no question, so no message key is recorded.
        EXPECT_EQ(takeMessages(), QStringList());

        bool openAfterNo = false;
        bool openAfterYes = true;
        EXPECT_EQ(this->open(form, wine,
                             [&](QWidget* window) {
                                 type(window, form.comment, "Pour Noël");
                                 // The answer is set before each Esc: first "no" keeps the typed
                                 // text and the form, then "yes" drops it and closes.
                                 setenv("CORKHAVEN_MSGBOX_ANSWER", "no", 1);
                                 press(Qt::Key_Escape);
                                 openAfterNo = window->isVisible();
                                 setenv("CORKHAVEN_MSGBOX_ANSWER", "yes", 1);
                                 press(Qt::Key_Escape);
                                 openAfterYes = window->isVisible();
                                 closeIfOpen(window);
                             }),
                  QStringLiteral("0"));
        EXPECT_TRUE(openAfterNo) << "kept open when the user keeps what was typed";
        EXPECT_FALSE(openAfterYes) << "closed when the user drops it";
        // Each of the two Esc presses asked once, and each ask records the same key.
        EXPECT_EQ(takeMessages(),
                  (QStringList{QStringLiteral("DropTypedEntryOnClose"), QStringLiteral("DropTypedEntryOnClose")}));
        EXPECT_EQ(rowsOf(form, wine), before) << "nothing written";
    }
}

TEST_F(StockKeysTest, OkHasAShortcutShownInItsHintAndEnterAlonePressesNothing)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 12);
    // Key table. The keypad Enter carries `KeypadModifier`, so Ctrl+Enter needs both modifiers to
    // reach the form as a real press would. Return and Enter alone must save nothing.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    } keys[] = {
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true},
        {"Ctrl+Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true},
        {"Alt+O", Qt::Key_O, Qt::AltModifier, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, false},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
    };
    // Two forms times five keys gives ten separate openings of a form.
    for (const StockFormKeys& form : kForms) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(form.library) + ", " + k.name);
            // Read again in every pass, because earlier saving keys already added rows. A saving
            // key must add exactly one more.
            const int before = rowsOf(form, wine);
            bool open = false;
            QString hint;
            const QString answer = this->open(form, wine, [&](QWidget* window) {
                hint = window->findChild<QPushButton*>(QStringLiteral("BtnOK"))->toolTip();
                // Something is typed, so a form that stays open asks before closing. That is why
                // the "yes" answer is set below.
                type(window, form.comment, "scanned 123");
                press(k.key, k.modifiers);
                // A mnemonic clicks its button after a short animation.
                open = !QTest::qWaitFor([&] { return !window->isVisible(); }, 500);
                // Still open means the key saved nothing. The typed text makes closing ask, so
                // "yes" lets `closeIfOpen` drop it and close.
                if (open) {
                    setenv("CORKHAVEN_MSGBOX_ANSWER", "yes", 1);
                    closeIfOpen(window);
                }
            });
            // Cleared after every key, so the next form's question is not answered in advance.
            unsetenv("CORKHAVEN_MSGBOX_ANSWER");
            // Drains the drop question asked when a non-saving key left the form open. It is not
            // compared here.
            takeMessages();
            EXPECT_EQ(hint, QStringLiteral("Save and close (Ctrl+Enter or Alt+O)"));
            EXPECT_EQ(open, !k.saves);
            EXPECT_EQ(answer, k.saves ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(rowsOf(form, wine), before + (k.saves ? 1 : 0));
        }
    }
}
