/*
 * Checks the message-box layer in several cases: the default answer derived from a flag word, and
 * a recording hook that writes each box to the file named by CORKHAVEN_MSGBOX and returns an
 * answer. It also covers the CORKHAVEN_MSGBOX_ANSWER override, the answers given without a window
 * while termination is requested, and the real QMessageBox shown when the hook is unset. The
 * window tests act on their box from a zero-delay timer, which fires inside the box's modal loop,
 * so the box is found as the application's active modal widget.
 */
#include "MessageBox.h"

#include "Termination.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cave::ui;

namespace {

// Points the hook at a fresh file for the life of the fixture.
struct HookFixture : ::testing::Test {
    QString file;
    void SetUp() override
    {
        file = cave::test::makeTempFolder(QStringLiteral("msgbox")) + QStringLiteral("boxes.txt");
        qputenv("CORKHAVEN_MSGBOX", file.toUtf8());
        // The answer override is cleared so that a value set by an earlier test cannot change the
        // answers this fixture's tests expect.
        qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
    }
    void TearDown() override
    {
        qunsetenv("CORKHAVEN_MSGBOX");
        qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
    }
    // Reads back everything the hook wrote since SetUp, one line per box.
    QString recorded() const { return QString::fromUtf8(cave::test::readFile(file)); }
};

} // namespace

TEST(MessageBoxStyles, DefaultAnswerFollowsButtonsAndDefaultFlag)
{
    struct Case {
        unsigned flags;
        int answer;
    };
    // The same flag word 0x41124 answers IDNO here and in the hook and termination tests below, so
    // all three rely on this default.
    const Case cases[] = {
        {16, IDOK},      {48, IDOK},          {64, IDOK},  {0x51000, IDOK},   {0x41010, IDOK},
        {0x41124, IDNO}, {0x4 | 0x20, IDYES}, {0x1, IDOK}, {0x101, IDCANCEL}, {0x203, IDCANCEL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultAnswer(c.flags), c.answer) << std::hex << c.flags;
}

TEST_F(HookFixture, RecordsKeyAndEscapedTextAndAnswersTheDefault)
{
    EXPECT_EQ(keyedMessageBox(QStringLiteral("ConfirmDelete"), QStringLiteral("Delete the wine?\r\nIt has stock."),
                              QStringLiteral("Corkhaven"), 0x41124),
              IDNO);
    EXPECT_EQ(plainMessageBox(QStringLiteral("Language filename not found:\n/x"), QStringLiteral("Error"), 0x41030),
              IDOK);
    // Each record is key, tab, text, newline, with the text's line break written as a literal
    // backslash-n. For the plain box the text also stands in the key column.
    EXPECT_EQ(recorded(), QStringLiteral("ConfirmDelete\tDelete the wine?\\nIt has stock.\n"
                                         "Language filename not found:\\n/x\tLanguage filename not found:\\n/x\n"));
}

TEST_F(HookFixture, AnswerOverride)
{
    // Both overrides replace the default that the flags would give: 0x41124 alone answers IDNO,
    // but "yes" makes it IDYES.
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "yes");
    EXPECT_EQ(keyedMessageBox(QStringLiteral("Q"), QStringLiteral("Q?"), QString(), 0x41124), IDYES);
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "cancel");
    EXPECT_EQ(keyedMessageBox(QStringLiteral("Q"), QStringLiteral("Q?"), QString(), 0x1), IDCANCEL);
}

// While the program ends (a termination signal) no box opens: each answers
// what changes least, so that no unasked write follows a question.
TEST(MessageBoxWindow, WhileTheProgramEndsNoBoxOpensAndTheLeastChangingAnswerIsGiven)
{
    qunsetenv("CORKHAVEN_MSGBOX");
    // With termination requested, every box below must answer at once, and the watch timer counts
    // any modal window that still appears.
    cave::requestTermination();
    const struct {
        unsigned flags;
        int answer;
    } cases[] = {
        {0x41124, IDNO}, // yes/no, "save the changes?"
        {0x4, IDNO},     // yes/no with Yes as default
        {0x3, IDCANCEL}, // yes/no/cancel
        {0x1, IDCANCEL}, // ok/cancel
        {0x10, IDOK},    // a plain error message
        {mb::Ok | mb::CloseAnswersCancel, IDCANCEL},
    };
    int opened = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++opened;
            modal->close();
        }
    });
    watch.start(5);
    for (const auto& c : cases)
        EXPECT_EQ(keyedMessageBox(QStringLiteral("K"), QStringLiteral("Save?"), QString(), c.flags), c.answer)
            << std::hex << c.flags;
    // Cleared before the check so that a failed expectation cannot leave the request set for later
    // tests.
    cave::clearTerminationRequest();
    EXPECT_EQ(opened, 0);
}

TEST(MessageBoxWindow, MapsIconButtonsAndDefaultThenReportsTheClick)
{
    qunsetenv("CORKHAVEN_MSGBOX");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<int> buttons;
    int defaultButton = 0;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        caption = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << int(box->standardButton(b));
        defaultButton = int(box->standardButton(box->defaultButton()));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(keyedMessageBox(QStringLiteral("K"), QStringLiteral("Sure?"), QStringLiteral("Corkhaven"), 0x41124),
              IDYES);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(caption, QStringLiteral("Corkhaven"));
    // Sorting makes the check independent of the order in which the box lists its buttons.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (QList<int>{int(QMessageBox::Yes), int(QMessageBox::No)}));
    EXPECT_EQ(defaultButton, int(QMessageBox::No));
}

// The window's close button answers like the box's default unless the box asks for Cancel;
// a button pressed, or Esc pressing the only button, answers as that button.
TEST(MessageBoxWindow, ClosingTheWindowAnswersCancelWhereTheBoxAsksForIt)
{
    qunsetenv("CORKHAVEN_MSGBOX");
    enum class Act { Close, PressOk, Escape };
    const struct {
        const char* name;
        unsigned flags;
        Act act;
        int answer;
    } cases[] = {
        {"OK box closed", mb::Ok, Act::Close, IDOK},
        {"OK box closed, asking for Cancel", mb::Ok | mb::CloseAnswersCancel, Act::Close, IDCANCEL},
        {"OK pressed, asking for Cancel", mb::Ok | mb::CloseAnswersCancel, Act::PressOk, IDOK},
        {"Esc, asking for Cancel", mb::Ok | mb::CloseAnswersCancel, Act::Escape, IDOK},
        {"yes/no closed, asking for Cancel", mb::YesNo | mb::CloseAnswersCancel, Act::Close, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each iteration arms its own timer, which fires during that iteration's keyedMessageBox
        // call. This is why capturing c by reference sees the current case.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (c.act == Act::Close)
                box->close();
            else if (c.act == Act::PressOk)
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(keyedMessageBox(QStringLiteral("K"), QStringLiteral("Go on?"), QString(), c.flags), c.answer);
    }
}
