// Numbers typed into list cells: read by the program language whatever the
// process locale, checked against the column (NUMERIC(9,4) litres, INTEGER
// orders), and a refused one keeps its row in edit with the text typed,
// through Enter as through a direct click on Save.
#include "ListEditorFixture.h"
#include "PluginLaunch.h"
#include "ProgramLanguage.h"
#include "Settings.h"
#include "TypedNumberTable.h"

#include <QLineEdit>
#include <QTest>

using namespace cave;
using namespace cave::lists::test;
using cave::test::isStoredValue;

namespace {

// Sets the program language and default locale for each case, and TearDown puts back the C locale
// and English so later tests start from the same state.
class TypedNumberCells : public ListEditorFixture {
  protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        settings::SetLanguage(QStringLiteral("EN"));
        ListEditorFixture::TearDown();
    }
    // Called by the test for each locale and language pair, not by gtest; the language file and
    // code change together so the two cannot disagree.
    void setUp(bool french, const QLocale& system)
    {
        globals().languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        globals().languageCode = french ? QStringLiteral("FR") : QStringLiteral("EN");
        settings::SetLanguage(globals().languageCode); // the editors take the settings' language
        QLocale::setDefault(displayLocale(system));
    }
    QWidget m_owner;
};

// One list library with its table, its name column and the number column under test; litres
// chooses which expected values of kTypedNumbers apply.
struct Cell {
    const char* library;
    const char* table;
    const char* nameColumn;
    const char* numberColumn;
    bool litres; // else a whole-number column
};

// The cell editor open in the grid, if any.
QLineEdit* openEditor(const EditorWindow& w)
{
    // Item views parent their cell editors to the viewport, so only its direct children are
    // searched, and a hidden line edit is skipped; returns the first visible one or nullptr.
    for (QWidget* e : w.grid()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* line = qobject_cast<QLineEdit*>(e); line && line->isVisible())
            return line;
    return nullptr;
}

// One decimal litres column and one whole-number order column.
const Cell kCells[] = {
    {"sizelist.dll", "L_FORMATS", "FOR_NOM", "FOR_CAPACITE_L", true},
    {"ranklist.dll", "L_CLASSEMENTS", "CLA_NOM", "CLA_ORDRE", false},
};

} // namespace

// Each process locale is tried with each language and each list, and each list library is started
// afresh for every combination.
TEST_F(TypedNumberCells, DecimalAndIntegerCellsInEveryLocaleAndLanguage)
{
    for (const auto& locale : cave::test::processLocales()) {
        for (const bool french : {false, true}) {
            setUp(french, locale.locale);
            for (const Cell& cell : kCells) {
                ModalDriver driver([&](const EditorWindow& w) {
                    for (const auto& c : cave::test::kTypedNumbers) {
                        // Indexed by french, 0 for English and 1 for French; the entry is either a
                        // value to store or a message key, and isStoredValue tells which.
                        const char* expected = (cell.litres ? c.litres : c.whole)[french];
                        SCOPED_TRACE(std::string(locale.name) + (french ? " FR " : " EN ") + cell.numberColumn + " '" +
                                     c.text + "'");
                        // The name joins locale, language and typed text, so the query below finds
                        // exactly this case's row.
                        const QString name = QStringLiteral("%1 %2 %3")
                                                 .arg(QLatin1String(locale.name), QLatin1String(french ? "FR" : "EN"),
                                                      QString::fromUtf8(c.text));
                        w.click("BtnNouveau");
                        const int row = w.rows() - 1;
                        w.typeInCell(row, QLatin1String(cell.nameColumn), name);
                        w.typeInCell(row, QLatin1String(cell.numberColumn), QString::fromUtf8(c.text));
                        QApplication::processEvents(); // the refusal is told once the editor has closed
                        // An accepted number is saved with OK; a refused one must leave the row in
                        // edit, and Cancel drops it so nothing is written.
                        if (isStoredValue(expected)) {
                            EXPECT_EQ(takeMessages(), QString());
                            w.click("BtnOK");
                        } else {
                            EXPECT_EQ(takeMessages(), QLatin1String(expected));
                            EXPECT_TRUE(w.editing()) << "a refused number keeps its row in edit";
                            w.click("BtnCancel");
                        }
                        // The cast turns the column into text for table(); comparing the two as
                        // doubles lets a stored 0.7500 equal an expected 0.75.
                        const std::string stored =
                            dbtest::Connection(databasePath())
                                .table(QStringLiteral("SELECT CAST(%1 AS VARCHAR(24)) FROM %2 WHERE %3 = '%4'")
                                           .arg(QLatin1String(cell.numberColumn), QLatin1String(cell.table),
                                                QLatin1String(cell.nameColumn), name));
                        if (isStoredValue(expected))
                            EXPECT_EQ(QString::fromStdString(stored).toDouble(), QByteArray(expected).toDouble());
                        else
                            EXPECT_EQ(stored, "") << "no row written";
                    }
                });
                // Each run of a list library must answer "0".
                EXPECT_EQ(plugin::RunFormDll(&m_owner, QLatin1String(cell.library)), QStringLiteral("0"));
            }
        }
    }
}

TEST_F(TypedNumberCells, ARefusedNumberKeepsItsRowInEditWhenSaveIsClickedDirectly)
{
    // English with the C locale, so "0.75" below is a valid number.
    setUp(false, QLocale::c());
    ModalDriver driver([&](const EditorWindow& w) {
        w.click("BtnNouveau");
        const int row = w.rows() - 1;
        w.typeInCell(row, QStringLiteral("FOR_NOM"), QStringLiteral("Direct save"));
        // "abc" typed, the editor left open, then the real Save button: the
        // click takes the focus, which commits the editor before the post.
        w.clickCell(row, QStringLiteral("FOR_CAPACITE_L"));
        // If the click did not open the cell editor, F2 opens it.
        if (!openEditor(w))
            QTest::keyClick(w.grid(), Qt::Key_F2);
        QLineEdit* editor = openEditor(w);
        ASSERT_NE(editor, nullptr);
        // Makes sure the text goes into the litres cell and not the name cell.
        ASSERT_EQ(w.grid()->currentIndex().column(), w.column(QStringLiteral("FOR_CAPACITE_L")));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("abc"));
        auto* save = w.window->findChild<QPushButton*>(QStringLiteral("BtnOK"));
        // Gives the button focus as a real mouse press would, so the open cell editor loses focus
        // and commits before the click is handled.
        save->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(takeMessages(), QStringLiteral("NumberInvalid"));
        EXPECT_TRUE(w.editing()) << "the row stays in edit";
        QLineEdit* reopened = openEditor(w);
        ASSERT_NE(reopened, nullptr) << "the cell is open again";
        EXPECT_EQ(w.grid()->currentIndex().column(), w.column(QStringLiteral("FOR_CAPACITE_L")));
        // The refused text "abc" is still in the reopened editor, not cleared or replaced.
        EXPECT_EQ(reopened->text(), QStringLiteral("abc"));
        // Mended, the same button saves it.
        reopened->selectAll();
        QTest::keyClicks(reopened, QStringLiteral("0.75"));
        save->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(takeMessages(), QString());
        EXPECT_FALSE(w.editing());
    });
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("sizelist.dll")), QStringLiteral("0"));
    // The value typed after the refusal is the one stored.
    EXPECT_EQ(dbtest::Connection(databasePath())
                  .table(QStringLiteral("SELECT FOR_CAPACITE_L FROM L_FORMATS WHERE FOR_NOM = 'Direct save'")),
              "0.75");
}
