// The grid-form template's editing cycle over an in-memory table: row
// marks, commands by state, the delete questions, closing with a pending
// row, the settings load failing, missing pictures and the stored position.
#include "DataSource.h"
#include "Globals.h"
#include "MEM_FG_FicheModele.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <cstdlib>

using namespace cave;
using namespace cave::forms;
using memdata::FieldType;

namespace {

// Name of the column that holds each row's mark. The tests read back what the template writes into
// it when a row goes into edit or insert.
const QString kMark = QStringLiteral("md_action_record");

// The template over a three-row table. ID 1 is the only row with DEF set to 1. ID 2 is already
// marked "I" and ID 3 has no mark. The public flags drive the two overridden hooks.
class TestForm : public TMEM_FG_FicheModele {
  public:
    TestForm() : TMEM_FG_FicheModele(QStringLiteral("F_Test"))
    {
        // The template reads this column to protect rows. That is why ID 1, whose DEF is 1, is
        // refused on delete in the "default row" case.
        DefaultFieldName = QStringLiteral("DEF");
        MD_Liste->setFields({{QStringLiteral("ID"), FieldType::Integer},
                             {QStringLiteral("NAME"), FieldType::String, 40},
                             {QStringLiteral("DEF"), FieldType::Integer},
                             {kMark, FieldType::String, 20}});
        MD_Liste->appendLoaded({1, QStringLiteral("system"), 1, QVariant()});
        // This row is marked before any edit, so edit(1) must leave its "I" as it is. The unmarked
        // row 2 gets "U" instead.
        MD_Liste->appendLoaded({2, QStringLiteral("mine"), 0, QStringLiteral("I")});
        MD_Liste->appendLoaded({3, QStringLiteral("other"), 0, QVariant()});
        MD_Liste->endLoad();
        MD_Liste->open();
        MD_Liste->first();
        setColumns({ui::makeColumn(QStringLiteral("ID"), QStringLiteral("No.")),
                    ui::makeColumn(QStringLiteral("NAME"), QStringLiteral("Name"))});
        // Runs the state handler once for the browse state the opened table is in, so the commands
        // start out shown the browse way.
        DS_ListeStateChange();
    }
    // When set, IsRowInUse answers true. Only the "row in use, yes" delete case sets it, to reach
    // the second question.
    bool inUse = false;
    bool settingsLoad = true;
    bool IsRowInUse() override { return inUse; }
    using TMEM_FG_FicheModele::DBG_ListeDblClick;

  protected:
    // The base load runs only while settingsLoad is true. With false it is skipped and FormCreate
    // returns false.
    bool loadSettings() override { return settingsLoad && TMEM_FG_FicheModele::loadSettings(); }
};

// Each test starts with reset globals and an empty picture folder, so every picture is missing.
// Each test also gets its own file where message boxes are recorded by key.
class GridTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        resetGlobals();
        globals().imagesFolder = cave::test::makeTempFolder(QStringLiteral("noimages")) + QLatin1Char('/');
        m_messages = cave::test::makeTempFolder(QStringLiteral("msg")) + QStringLiteral("/boxes.txt");
        // The last argument 1 overwrites a path left by an earlier test.
        setenv("CORKHAVEN_MSGBOX", m_messages.toLocal8Bit().constData(), 1);
    }
    void TearDown() override
    {
        // Both variables are cleared so that a recorded file or an answer does not carry into the
        // next test.
        unsetenv("CORKHAVEN_MSGBOX");
        unsetenv("CORKHAVEN_MSGBOX_ANSWER");
    }
    QString takeMessages() { return cave::test::takeMessageKeys(m_messages); }
    static void answer(const char* a) { setenv("CORKHAVEN_MSGBOX_ANSWER", a, 1); }

    QString m_messages;
};

TEST_F(GridTemplateTest, MarksFollowTheStateAndCommandsShowByState)
{
    TestForm form;
    ASSERT_TRUE(form.FormCreate()) << "missing pictures never stop a form";
    EXPECT_TRUE(form.A_Fermer->icon().isNull());
    EXPECT_TRUE(form.A_Nouveau->isVisible());
    EXPECT_FALSE(form.A_Valider->isVisible());

    form.DS_Liste->edit(1);
    EXPECT_EQ(form.MD_Liste->asString(kMark), QStringLiteral("I")) << "a row not yet saved stays new";
    EXPECT_TRUE(form.A_Valider->isVisible());
    EXPECT_FALSE(form.A_Fermer->isVisible());
    // Cancelling returns to browse, so the next edit starts from the same state.
    form.A_Annuler->trigger();
    form.DS_Liste->edit(2);
    EXPECT_EQ(form.MD_Liste->asString(kMark), QStringLiteral("U"));
    form.A_Annuler->trigger();

    form.A_Nouveau->trigger();
    EXPECT_EQ(form.MD_Liste->asString(kMark), QStringLiteral("I"));
    // The double click is ignored: the state is still Insert, not some other state.
    form.DBG_ListeDblClick();
    EXPECT_EQ(form.DS_Liste->state(), memdata::DataSetState::Insert) << "double click while inserting does nothing";
}

TEST_F(GridTemplateTest, DeleteAsksItsQuestionsAndProtectsDefaultRows)
{
    struct DeleteCase {
        const char* name;
        int row;
        bool inUse;
        const char* answer;
        const char* messages;
        bool deleted;
    };
    // Traced outcomes. Row 0 has DEF 1 and is refused with one box, with no confirmation. Row 2
    // answered "no" shows only the confirmation. Row 2 in use, answered "yes", shows both boxes
    // and deletes. Row 1 shows one box and deletes.
    const DeleteCase cases[] = {
        {"default row", 0, false, "yes", "CanNotDeleteDefautParam", false},
        {"no to the first question", 2, false, "no", "ConfirmDeleteRecord", false},
        {"row in use, yes", 2, true, "yes", "ConfirmDeleteRecord\nParamIsUsedInAlcoholForm", true},
        {"row not in use", 1, false, "yes", "ConfirmDeleteRecord", true},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case keeps earlier deletions from shifting the rows the later
        // cases use.
        TestForm form;
        form.inUse = c.inUse;
        answer(c.answer);
        form.DS_Liste->moveToRow(c.row);
        // The key is read before the delete, since the cursor moves off a deleted row.
        const QVariant key = form.MD_Liste->value(QStringLiteral("ID"));
        form.A_Supprimer->trigger();
        EXPECT_EQ(takeMessages(), QLatin1String(c.messages));
        // locate failing means the row is gone, which must match c.deleted.
        EXPECT_EQ(!form.MD_Liste->locate({QStringLiteral("ID")}, {key}), c.deleted);
    }
}

TEST_F(GridTemplateTest, ClosingWithAPendingRowAsksAndEscDoesNotClose)
{
    TestForm form;
    form.show();
    // Writing a cell of row 2 leaves a change pending. Escape must then neither close the form nor
    // ask anything.
    form.DS_Liste->setValue(2, 1, QStringLiteral("changed"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &esc);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(takeMessages(), QString());

    answer("no");
    // With "no", close() returns false and the pending row stays in edit.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(takeMessages(), QStringLiteral("CancelPendingRowOnClose"));
    EXPECT_TRUE(form.DS_Liste->isEditing()) << "the row is never dropped silently";

    answer("yes");
    EXPECT_TRUE(form.close());
    // With "yes", the form closes and row 2's pending change is dropped, so "other" reads back.
    EXPECT_EQ(form.MD_Liste->rowValue(2, 1).toString(), QStringLiteral("other"));
}

TEST_F(GridTemplateTest, AFailedSettingsLoadKeepsTheFormClosed)
{
    TestForm form;
    form.settingsLoad = false;
    EXPECT_FALSE(form.FormCreate());
}

TEST_F(GridTemplateTest, TheStoredPositionComesBackClampedToTheScreenWhenShown)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored rectangle starts past the right edge of the available area and has a size larger
    // than it.
    const settings::FormPosition stored{screen.width() + 500, 20, screen.height() + 50, screen.width() - 50};
    // Saved under "F_Test", the same name TestForm passes to the template, so showing the form
    // reads it back.
    settings::SaveFormPosition(QStringLiteral("F_Test"), stored);
    TestForm form;
    form.show();
    // Here keptOnArea pins the left edge to the screen's left and the height to the screen height
    // minus 90.
    const QRect expected = ui::keptOnArea(QRect(stored.left, stored.top, stored.width, stored.height), screen);
    EXPECT_EQ(QRect(form.pos(), form.size()), expected);
    EXPECT_EQ(expected.left(), screen.left());
    EXPECT_EQ(expected.height(), screen.height() - 90);
    form.close();
}

} // namespace
