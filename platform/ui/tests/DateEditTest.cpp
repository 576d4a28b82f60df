// The program's date editor typed as a user types: a click into a section,
// then digits, separators or a whole date, in day-first, month-first and
// year-first patterns; an empty editor; the grid's date cells.
#include "DateEdit.h"

#include "DataGrid.h"
#include "DateTyping.h"
#include "DisplayTexts.h"
#include "GridView.h"
#include "GroupingModel.h"
#include "MemData.h"
#include "MemDataModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace cave::ui;

namespace {

class DateEditTest : public ::testing::Test {
  protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

struct Pattern {
    const char* name;
    QLocale locale;
    const char* shown; // the typed pattern the editor takes
};

const Pattern kPatterns[] = {
    {"French", QLocale(QLocale::French, QLocale::France), "dd/MM/yyyy"},
    {"English of no country", QLocale(QLocale::English, QLocale::World), "yyyy-MM-dd"},
    {"American", QLocale(QLocale::English, QLocale::UnitedStates), "MM/dd/yyyy"},
};

TEST_F(DateEditTest, AClickSelectsTheSectionAndEveryWayOfTypingGivesTheDate)
{
    for (const Pattern& p : kPatterns) {
        QLocale::setDefault(p.locale);
        for (const DateEdit::Empty empty : {DateEdit::Empty::Allowed, DateEdit::Empty::Refused}) {
            for (const auto& c : cave::test::kDateTypings) {
                SCOPED_TRACE(std::string(p.name) + ", " + c.name);
                DateEdit edit(nullptr, empty);
                EXPECT_EQ(edit.displayFormat(), QLatin1String(p.shown));
                edit.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
                cave::test::typeDate(&edit, c);
                EXPECT_EQ(edit.value(), cave::test::expectedDate(c)) << edit.text().toStdString();
            }
        }
    }
}

// Empty: Delete empties; a click leaves it empty; a date typed into it
// fills it, and a separator typed first is passed over.
TEST_F(DateEditTest, AnEmptyEditorTakesAWholeDateTyped)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const char* keys : {"08032024", "/08/03/2024", "8/3/2024"}) {
        SCOPED_TRACE(keys);
        DateEdit edit;
        edit.setValue(QDate(2024, 12, 13));
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_Delete);
        EXPECT_TRUE(edit.isEmpty());
        auto* line = edit.findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
        EXPECT_TRUE(edit.isEmpty()) << "a click chooses no date";
        QTest::keyClicks(&edit, QLatin1String(keys));
        EXPECT_EQ(edit.value(), QDate(2024, 3, 8)) << edit.text().toStdString();
    }
}

// A date column of an editable grid edits its cells with the same editor.
TEST_F(DateEditTest, TheGridsDateCellsTakeADateTypedAfterAClick)
{
    using namespace cave::memdata;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::World));
    for (const auto& c : cave::test::kDateTypings) {
        SCOPED_TRACE(c.name);
        MemData table;
        MemField key{QStringLiteral("ENT_IDX"), FieldType::Integer, 0};
        MemField date{QStringLiteral("ENT_DATE"), FieldType::Date, 0};
        table.setFields({key, date});
        table.open();
        table.appendLoaded({1, QDate(2020, 1, 1)});
        table.endLoad();
        MemDataModel model(&table);
        model.setEditable(true);
        DataGrid grid;
        GridColumn column = makeColumn(QStringLiteral("ENT_DATE"), QStringLiteral("Date"), 160, ColumnKind::Date);
        column.editor = EditorKind::Date;
        grid.setColumns({makeColumn(QStringLiteral("ENT_IDX"), QStringLiteral("N°")), column});
        grid.setModel(&model, QStringLiteral("ENT_IDX"));
        grid.setEditable(true);
        grid.resize(500, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const QModelIndex cell = grid.gridModel()->findMaster(1).siblingAtColumn(1);
        grid.view()->setCurrentIndex(cell);
        grid.view()->edit(cell);
        auto* editor = grid.view()->viewport()->findChild<DateEdit*>();
        ASSERT_NE(editor, nullptr);
        cave::test::typeDate(editor, c);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the view takes the cell's value queued
        EXPECT_EQ(table.rowValue(0, 1).toDate(), cave::test::expectedDate(c));
        EXPECT_EQ(cell.data().toString(), cave::dateText(cave::test::expectedDate(c)));
    }
}

} // namespace
