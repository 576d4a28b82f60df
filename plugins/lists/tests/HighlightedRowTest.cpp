// The six list editors driven with the mouse and the keyboard: after every
// command the grid highlights the row the table is on, so Edit and Delete
// act on the row the user sees (a new row once saved, a protected row
// refused); after Edit, typing goes into the highlighted cell. And numbers
// typed into a cell read the same in every locale.
#include "ListEditorFixture.h"
#include "PluginLaunch.h"

#include <QLineEdit>
#include <QTest>

using namespace cave;
using namespace cave::lists::test;

namespace {

// pickInCell presses Down item + 1 times, so item 0 is the first entry.
struct Pick {
    const char* field;
    int item; // drop-down item chosen
};

// One list library, the table it edits, the table's key column and the column the tests type names
// into.
struct ListCase {
    const char* name;
    const char* library;
    const char* table;
    const char* key;
    const char* nameColumn;
    QList<Pick> picks; // required drop-downs
};

// The score and award lists each need a drop-down chosen before a new row can be saved.
const ListCase kLists[] = {
    {"scorelist", "scorelist.dll", "L_NOTES", "NOT_IDX", "NOT_LIBELLE", {{"NOT_TYPE_NOTE", 0}}},
    {"typelist", "typelist.dll", "L_TYPES_ALCOOLS", "TAL_IDX", "TAL_TYPE", {}},
    {"grapelist", "grapelist.dll", "L_CEPAGES", "CEP_IDX", "CEP_NOM", {}},
    {"sizelist", "sizelist.dll", "L_FORMATS", "FOR_IDX", "FOR_NOM", {}},
    {"ranklist", "ranklist.dll", "L_CLASSEMENTS", "CLA_IDX", "CLA_NOM", {}},
    {"awardlist", "awardlist.dll", "L_CONCOURS", "CON_IDX", "CON_LIBELLE", {{"CON_CODE_PAYS", 0}}},
};

// nameOf and keyOf read the table directly, not through the grid, so the checks see what was
// really stored.
class HighlightedRowTest : public ListEditorFixture, public ::testing::WithParamInterface<ListCase> {
  protected:
    // The key is put into the SQL without quotes, as a number. Once the row is deleted, the test
    // expects an empty name back.
    QString nameOf(const QVariant& key)
    {
        const ListCase& c = GetParam();
        dbtest::Connection db(databasePath());
        return db
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                        .arg(QLatin1String(c.nameColumn), QLatin1String(c.table), QLatin1String(c.key), key.toString()))
            .toString();
    }
    // The name is put between single quotes as it is. It is only called with "New row", which
    // holds no quote.
    QVariant keyOf(const QString& name)
    {
        const ListCase& c = GetParam();
        dbtest::Connection db(databasePath());
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                             .arg(QLatin1String(c.key), QLatin1String(c.table), QLatin1String(c.nameColumn), name));
    }
    // Parent widget handed to the launcher for the list window.
    QWidget m_owner;
};

TEST_P(HighlightedRowTest, EditAndDeleteActOnTheHighlightedRow)
{
    const ListCase& c = GetParam();
    const QString nameColumn = QLatin1String(c.nameColumn);
    ModalDriver driver([&](const EditorWindow& w) {
        // Row 0 is a protected row: later, Delete on it gets CanNotDeleteDefautParam.
        w.clickCell(0, nameColumn);
        const QVariant protectedKey = w.highlightedKey();
        const QString protectedName = nameOf(protectedKey);

        SCOPED_TRACE("a new row saved after a protected row was selected is the highlighted row");
        w.click("BtnNouveau");
        // A new row is appended, so it is the grid's last row.
        w.typeInCell(w.rows() - 1, nameColumn, QStringLiteral("New row"));
        for (const Pick& p : c.picks)
            w.pickInCell(w.rows() - 1, QLatin1String(p.field), p.item);
        w.click("BtnOK");
        EXPECT_EQ(takeMessages(), QString());
        ASSERT_FALSE(w.editing());
        // The new key is looked up by name in the table, not taken from the grid, so the highlight
        // is checked against what was stored.
        const QVariant newKey = keyOf(QStringLiteral("New row"));
        ASSERT_FALSE(newKey.isNull());
        // The highlight must move to the saved row, even though protected row 0 was highlighted
        // when Nouveau was clicked.
        EXPECT_EQ(w.highlightedKey(), newKey);

        SCOPED_TRACE("Edit puts the highlighted row in edit");
        w.click("BtnEdit");
        EXPECT_TRUE(w.editing());
        w.typeInCell(w.highlightedRow(), nameColumn, QStringLiteral("Renamed row"));
        w.click("BtnOK");
        EXPECT_FALSE(w.editing());
        EXPECT_EQ(nameOf(newKey), QStringLiteral("Renamed row"));
        // Editing the new row must leave the protected row's name untouched.
        EXPECT_EQ(nameOf(protectedKey), protectedName);
        EXPECT_EQ(w.highlightedKey(), newKey);

        SCOPED_TRACE("a name that reads as a number is text: \"007\" renamed \"7\" is saved as typed");
        // Each read-back must equal the text typed, leading zeros included. The rename to "7" must
        // be stored even though both names read as the number 7.
        for (const QString& name : {QStringLiteral("007"), QStringLiteral("7")}) {
            w.click("BtnEdit");
            w.typeInCell(w.highlightedRow(), nameColumn, name);
            w.click("BtnOK");
            EXPECT_EQ(takeMessages(), QString());
            EXPECT_EQ(nameOf(newKey), name);
        }

        SCOPED_TRACE("Delete asks about and removes the highlighted row; the cursor's new row is highlighted");
        // The fixture answers "yes", so the question is asked once and the row is deleted.
        w.click("BtnDelete");
        EXPECT_EQ(takeMessages(), QStringLiteral("ConfirmDeleteRecord"));
        EXPECT_TRUE(nameOf(newKey).isEmpty());
        EXPECT_EQ(nameOf(protectedKey), protectedName);
        // The deleted row was last, so the cursor falls on the row that is now last, and the grid
        // must highlight it.
        EXPECT_EQ(w.highlightedRow(), w.rows() - 1) << "the new row was the last";

        SCOPED_TRACE("a protected row highlighted is refused, not asked about");
        // Back on row 0, Delete shows the refusal alone, with no confirmation first.
        w.clickCell(0, nameColumn);
        w.click("BtnDelete");
        EXPECT_EQ(takeMessages(), QStringLiteral("CanNotDeleteDefautParam"));
        EXPECT_EQ(nameOf(protectedKey), protectedName);

        SCOPED_TRACE("a new row cancelled gives the highlight back to the cursor's row");
        // Row 1 is highlighted, then a new row is added and cancelled. The highlight returns to 1,
        // not to the removed last row.
        w.clickCell(1, nameColumn);
        w.click("BtnNouveau");
        w.click("BtnCancel");
        EXPECT_EQ(w.highlightedRow(), 1);
    });
    // The driver acts while the modal window runs and then closes it. The launcher must then
    // return the text "0".
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QLatin1String(c.library)), QStringLiteral("0"));
}

TEST_P(HighlightedRowTest, AfterEditTypingGoesIntoTheHighlightedCell)
{
    const ListCase& c = GetParam();
    const QString nameColumn = QLatin1String(c.nameColumn);
    QVariant key;
    QString name;
    ModalDriver driver([&](const EditorWindow& w) {
        // Row 1 is used so that the focus check does not pass just because row 0 is the default
        // current row.
        w.clickCell(1, nameColumn);
        key = w.highlightedKey();
        name = nameOf(key);
        w.click("BtnEdit");
        // Events are run so the editor Edit opens can show and take focus before it is checked.
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(focus)) << "the focus is in the cell's editor";
        // Being a child of the grid's viewport marks it as the cell editor, not some other line
        // edit in the window.
        EXPECT_EQ(focus->parentWidget(), w.grid()->viewport());
        // End drops the selection, so " bis" is appended and does not replace the name.
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClicks(focus, QStringLiteral(" bis"));
        w.click("BtnOK");
        EXPECT_EQ(takeMessages(), QString());
    });
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QLatin1String(c.library)), QStringLiteral("0"));
    // Checked after the window has closed, against the table.
    EXPECT_EQ(nameOf(key), name + QStringLiteral(" bis"));
}

INSTANTIATE_TEST_SUITE_P(SixLists, HighlightedRowTest, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A number typed into a list's number cell, in any process locale.
class NumberCellTest : public ListEditorFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The default locale is restored before the base teardown, so the next parameter and later
    // tests start from C.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ListEditorFixture::TearDown();
    }
    QWidget m_owner;
};

TEST_P(NumberCellTest, TypedNumbersFollowOneRuleAndTextIsRefused)
{
    // Set before the window opens, so the list's cells see this locale.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    struct Case {
        const char* library;
        const char* table;
        const char* nameColumn;
        const char* numberColumn;
        const char* typed;
        const char* stored;  // as read back; "NULL" for none
        const char* refusal; // message key when refused
    };
    // For FOR_CAPACITE_L, "0,375" and "0.375" both store 0.375 and "1 500" stores 1500. "abc" is
    // refused, and empty stores NULL. For CLA_ORDRE, "1 500" is accepted but "0,375" is refused as
    // not whole. A refused row is cancelled, so its name finds nothing and reads back "".
    const Case cases[] = {
        {"sizelist.dll", "L_FORMATS", "FOR_NOM", "FOR_CAPACITE_L", "0,375", "0.375", ""},
        {"sizelist.dll", "L_FORMATS", "FOR_NOM", "FOR_CAPACITE_L", "0.375", "0.375", ""},
        {"sizelist.dll", "L_FORMATS", "FOR_NOM", "FOR_CAPACITE_L", "1 500", "1500", ""},
        {"sizelist.dll", "L_FORMATS", "FOR_NOM", "FOR_CAPACITE_L", "abc", "", "NumberInvalid"},
        {"sizelist.dll", "L_FORMATS", "FOR_NOM", "FOR_CAPACITE_L", "", "NULL", ""},
        {"ranklist.dll", "L_CLASSEMENTS", "CLA_NOM", "CLA_ORDRE", "1 500", "1500", ""},
        {"ranklist.dll", "L_CLASSEMENTS", "CLA_NOM", "CLA_ORDRE", "0,375", "", "NumberNotWhole"},
    };
    // Typed into a row that is only being browsed, a refused number still puts it in edit.
    const auto refusedOnAStoredRow = [&](const EditorWindow& w, const QString& column) {
        // Row 0 was loaded from the table and is only browsed, unlike the new rows below.
        w.typeInCell(0, column, QStringLiteral("abc"));
        QApplication::processEvents();
        EXPECT_EQ(takeMessages(), QStringLiteral("NumberInvalid"));
        EXPECT_TRUE(w.editing());
        w.click("BtnCancel");
    };
    // Each library gets its own window and driver, since the launcher runs one list at a time.
    for (const char* library : {"sizelist.dll", "ranklist.dll"}) {
        ModalDriver driver([&](const EditorWindow& w) {
            for (const Case& c : cases) {
                if (qstrcmp(c.library, library) != 0)
                    continue;
                // True for the first case of each library: either the first in the array or a
                // library change from the case before. (&c)[-1] is read only when c is not
                // cases[0], because || stops early.
                if (&c == &cases[0] || qstrcmp(c.library, (&c)[-1].library) != 0)
                    refusedOnAStoredRow(w, QLatin1String(c.numberColumn));
                SCOPED_TRACE(std::string(c.numberColumn) + " typed '" + c.typed + "'");
                // The typed text is part of the name, so every case saves a distinct row to read
                // back. The name is quoted in SQL, and no typed value holds a quote.
                const QString name = QStringLiteral("Typed %1").arg(QLatin1String(c.typed));
                w.click("BtnNouveau");
                const int row = w.rows() - 1;
                w.typeInCell(row, QLatin1String(c.nameColumn), name);
                w.typeInCell(row, QLatin1String(c.numberColumn), QString::fromUtf8(c.typed));
                QApplication::processEvents(); // the refusal is told once the editor has closed
                EXPECT_EQ(takeMessages(), QLatin1String(c.refusal));
                // A non-empty refusal key means the number was refused. The row is then cancelled
                // instead of saved.
                if (*c.refusal) {
                    EXPECT_TRUE(w.editing()) << "a refused number keeps its row in edit";
                    w.click("BtnCancel");
                } else {
                    w.click("BtnOK");
                }
                dbtest::Connection db(databasePath());
                EXPECT_EQ(db.table(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                       .arg(QLatin1String(c.numberColumn), QLatin1String(c.table),
                                            QLatin1String(c.nameColumn), name)),
                          c.stored);
            }
        });
        EXPECT_EQ(plugin::RunFormDll(&m_owner, QLatin1String(library)), QStringLiteral("0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberCellTest, ::testing::Values("C", "en_US", "fr_FR"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
