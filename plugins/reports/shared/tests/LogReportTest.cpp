// The statement of the purchase, pre-order and exit logs, and their options
// dialog: dates that may be emptied (no bound), a reversed range refused, the
// default order ticked.
#include "LogReport.h"

#include "DateTyping.h"
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using cave::reports::LogOptions;
using cave::reports::LogSource;

// Each case runs logSql() on a source (view, date column, flag) and options whose last value picks
// the order: 0 adds no ORDER BY, 1 newest first, 2 oldest first, 3 by country, region and
// appellation. A non-zero third value (7) adds an ADR_IDX test. Dates are written month first,
// between quotes.
TEST(LogStatement, JoinsOnlyTheTestsGivenAndAddsTheOrder)
{
    // purchases and futures name the same view and column, so any difference between their
    // statements comes from the flag alone.
    const LogSource purchases{"V_LISTE_ENTREES", "ENT_DATE", false};
    const LogSource exits{"V_LISTE_SORTIES", "SOR_DATE", false};
    const LogSource futures{"V_LISTE_ENTREES", "ENT_DATE", true};
    // A fixed today keeps the futures case from depending on the day the test runs: it becomes
    // '03/04/2026' in the statement.
    const QDate today(2026, 3, 4);
    struct Case {
        LogSource source;
        LogOptions options;
        QString sql;
    };
    // With the flag set, the given start of 2024-01-01 is replaced by "> today", and the empty end
    // adds nothing. With the flag clear, a null start drops its bound, as the second case shows
    // with only "<= '12/31/2024'".
    const Case cases[] = {
        {purchases, {}, "SELECT * FROM V_LISTE_ENTREES"},
        {purchases,
         {QDate(), QDate(2024, 12, 31), 0, 0},
         "SELECT * FROM V_LISTE_ENTREES\nWHERE ENT_DATE <= '12/31/2024'"},
        {purchases,
         {QDate(2024, 1, 1), QDate(2024, 12, 31), 7, 1},
         "SELECT * FROM V_LISTE_ENTREES\nWHERE ENT_DATE >= '01/01/2024' AND ENT_DATE <= '12/31/2024' AND ADR_IDX = 7\n"
         "ORDER BY ENT_DATE DESC"},
        {futures,
         {QDate(2024, 1, 1), QDate(), 0, 2},
         "SELECT * FROM V_LISTE_ENTREES\nWHERE ENT_DATE > '03/04/2026'\nORDER BY ENT_DATE ASC"},
        {exits,
         {QDate(2024, 1, 1), QDate(), 0, 3},
         "SELECT * FROM V_LISTE_SORTIES\nWHERE SOR_DATE >= '01/01/2024'\nORDER BY PAY_NOM, REG_NOM, "
         "APP_NOM_APPELLATION, VIN_IDX"},
    };
    // The whole text is compared, including the line breaks between the WHERE and ORDER BY
    // clauses.
    for (const Case& c : cases)
        EXPECT_EQ(cave::reports::logSql(c.source, c.options, today), c.sql);
}

// These dialog tests use the report-library fixture, whose boxes(), callOf() and run() the later
// tests rely on.
class LogOptionsDialog : public cave::test::ReportLibraryTest {};

TEST_F(LogOptionsDialog, RefusesAnEndDateBeforeTheStart)
{
    cave::reports::LogOptionsDialog dialog(true, nullptr);
    // The date fields only take part once "all dates" is unticked; while it is ticked they are
    // disabled, as AnEmptiedDateIsNoBound checks.
    dialog.findChild<QCheckBox*>("CB_AllDates")->setChecked(false);
    dialog.findChild<QDateEdit*>("DateDebut")->setDate(QDate(2024, 6, 1));
    dialog.findChild<QDateEdit*>("DateFin")->setDate(QDate(2024, 5, 1));
    // June 1 to May 1 must leave the dialog unaccepted and raise exactly one box.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith("BeginDateGreaterEndDateError"));
    // An equal start and end form a one-day range, which is accepted.
    dialog.findChild<QDateEdit*>("DateFin")->setDate(QDate(2024, 6, 1));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.options().start, QDate(2024, 6, 1));
}

// The user unticks "all dates", then empties or sets the date fields with the
// keyboard; OK gives the bounds that are left.
TEST_F(LogOptionsDialog, AnEmptiedDateIsNoBound)
{
    // The "both dates" case expects the first and last days of the current year, which are the
    // dates the dialog opens with.
    const int year = QDate::currentDate().year();
    struct Case {
        const char* name;
        bool emptyStart;
        bool emptyEnd;
        QDate start;
        QDate end;
    };
    const Case cases[] = {
        {"both dates", false, false, QDate(year, 1, 1), QDate(year, 12, 31)},
        {"only up to a date", true, false, QDate(), QDate(year, 12, 31)},
        {"only from a date", false, true, QDate(year, 1, 1), QDate()},
        {"no bound at all", true, true, QDate(), QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cave::reports::LogOptionsDialog dialog(true, nullptr);
        // The dialog is shown and exposed so that the simulated mouse and key events reach its
        // widgets.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* start = dialog.findChild<QDateEdit*>("DateDebut");
        auto* end = dialog.findChild<QDateEdit*>("DateFin");
        EXPECT_FALSE(start->isEnabled());
        auto* allDates = dialog.findChild<QCheckBox*>("CB_AllDates");
        // The click toggles the box, which must enable both date fields before any key is typed.
        QTest::mouseClick(allDates, Qt::LeftButton, {}, QPoint(8, allDates->height() / 2)); // on its box
        ASSERT_TRUE(start->isEnabled() && end->isEnabled());
        // The start is emptied with Delete and the end with select-all and Backspace, so both ways
        // of clearing a field are exercised.
        if (c.emptyStart)
            QTest::keyClick(start, Qt::Key_Delete);
        if (c.emptyEnd) {
            end->selectAll();
            QTest::keyClick(end, Qt::Key_Backspace);
        }
        // OK is clicked like a user would, rather than calling accept() as the previous test does.
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.options().start, c.start);
        EXPECT_EQ(dialog.options().end, c.end);
    }
    // None of the four cases may raise a box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(LogOptionsDialog, OpensWithTheNewestFirstOrderTicked)
{
    // The opening order must not depend on the constructor's flag.
    for (const bool dates : {true, false}) {
        cave::reports::LogOptionsDialog dialog(dates, nullptr);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("RB_OrderDateDesc")->isChecked());
        EXPECT_FALSE(dialog.findChild<QRadioButton*>("RB_OrderDateAsc")->isChecked());
        EXPECT_FALSE(dialog.findChild<QRadioButton*>("RBCountryRegionAppellation")->isChecked());
        // Order 1 is the value that makes logSql() sort by date DESC.
        EXPECT_EQ(dialog.options().order, 1);
    }
}

// An exit log asked only up to a date lists the exits of that day and before.
TEST_F(LogOptionsDialog, TheExitLogUpToADateListsTheExitsBeforeIt)
{
    // The bound lies 200 days before the latest exit, so some exits fall after it and the cut is
    // visible.
    const QDate until = scalar("SELECT MAX(SOR_DATE) FROM SORTIES").toDate().addDays(-200);
    const int expected =
        scalar("SELECT COUNT(*) FROM V_LISTE_SORTIES WHERE SOR_DATE <= '" + until.toString("yyyy-MM-dd") + "'").toInt();
    // These guards make sure the bound keeps some rows and drops others; otherwise the count would
    // prove nothing.
    ASSERT_GT(expected, 0);
    ASSERT_LT(expected, scalar("SELECT COUNT(*) FROM V_LISTE_SORTIES").toInt());
    auto call = callOf("rep_exits");
    call.dialog = [until](QDialog& d) {
        d.findChild<QCheckBox*>("CB_AllDates")->setChecked(false);
        // Emptying the start after unticking leaves the end as the only bound.
        QTest::keyClick(d.findChild<QDateEdit*>("DateDebut"), Qt::Key_Delete);
        d.findChild<QDateEdit*>("DateFin")->setDate(until);
        return true;
    };
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    EXPECT_EQ(itemTexts("rep_exits", "TxtSOR_DATE").size(), expected);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

} // namespace

// The first day of the purchase and exit logs typed after a click into the
// date, by a French and an English collector on a machine that names no
// locale: the log lists from the day typed.
TEST_F(LogOptionsDialog, TheLogsListFromTheFirstDayTypedAfterAClick)
{
    // A row between each date a case types and the date shown before.
    for (const char* day : {"2024-03-10", "2024-06-01", "2024-12-10"}) {
        // Each row takes the current maximum index plus one, so the inserts never clash with
        // existing rows. Each is one bottle of wine 1 on the given day.
        exec({QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES "
                             "((SELECT MAX(ENT_IDX) + 1 FROM ENTREES), 1, '%1', 1)")
                  .arg(QLatin1String(day)),
              QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES "
                             "((SELECT MAX(SOR_IDX) + 1 FROM SORTIES), 1, '%1', 1)")
                  .arg(QLatin1String(day))});
    }
    // For each log, the view and date column build the expected count, and "Txt" plus the column
    // names the printed item.
    const struct {
        const char* library;
        const char* view;
        const char* column;
    } logs[] = {{"rep_entries", "V_LISTE_ENTREES", "ENT_DATE"}, {"rep_exits", "V_LISTE_SORTIES", "SOR_DATE"}};
    // The pre-increment makes a library's first run 1, its second 2, and so on, matching the
    // numbering of the output files.
    QHash<QString, int> printed; // the number of each library's output
    for (const bool french : {true, false}) {
        // The default locale changes for each pass. It is set back to C at the end so later tests
        // start from the same state.
        QLocale::setDefault(french ? QLocale(QLocale::French) : QLocale(QLocale::English, QLocale::World));
        for (const auto& log : logs) {
            for (const auto& c : cave::test::kDateTypings) {
                SCOPED_TRACE(std::string(french ? "FR " : "EN ") + log.library + ", " + c.name);
                auto call = callOf(QLatin1String(log.library), french ? "FR" : "EN");
                call.dialog = [&c](QDialog& d) {
                    d.findChild<QCheckBox*>("CB_AllDates")->setChecked(false);
                    // The end is emptied, so only the typed start bounds the log, and
                    // expectedDate(c) gives the day that typing should leave.
                    cave::test::typeDate(d.findChild<QDateEdit*>("DateDebut"), c);
                    QTest::keyClick(d.findChild<QDateEdit*>("DateFin"), Qt::Key_Delete);
                    return true;
                };
                ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
                const QString from = cave::test::expectedDate(c).toString("yyyy-MM-dd");
                const int expected = scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 >= '%3'")
                                                .arg(QLatin1String(log.view), QLatin1String(log.column), from))
                                         .toInt();
                // Rows dated on or after the typed day must each print one date item.
                EXPECT_EQ(
                    itemTexts(log.library, QStringLiteral("Txt") + QLatin1String(log.column), ++printed[log.library])
                        .size(),
                    expected);
            }
        }
    }
    // Restores the locale changed at the top of the loop.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}
