// The statement of the purchase, pre-order and exit logs, and the refusal
// of a reversed date range.
#include "LogReport.h"
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {

using cave::reports::LogOptions;
using cave::reports::LogSource;

TEST(LogStatement, JoinsOnlyTheTestsGivenAndAddsTheOrder)
{
    const LogSource purchases{"V_LISTE_ENTREES", "ENT_DATE", false};
    const LogSource exits{"V_LISTE_SORTIES", "SOR_DATE", false};
    const LogSource futures{"V_LISTE_ENTREES", "ENT_DATE", true};
    const QDate today(2026, 3, 4);
    struct Case {
        LogSource source;
        LogOptions options;
        QString sql;
    };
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
    for (const Case& c : cases)
        EXPECT_EQ(cave::reports::logSql(c.source, c.options, today), c.sql);
}

class LogOptionsDialog : public cave::test::ReportLibraryTest {};

TEST_F(LogOptionsDialog, RefusesAnEndDateBeforeTheStart)
{
    cave::reports::LogOptionsDialog dialog(true, nullptr);
    dialog.findChild<QCheckBox*>("CB_AllDates")->setChecked(false);
    dialog.findChild<QDateEdit*>("DateDebut")->setDate(QDate(2024, 6, 1));
    dialog.findChild<QDateEdit*>("DateFin")->setDate(QDate(2024, 5, 1));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith("BeginDateGreaterEndDateError"));
    dialog.findChild<QDateEdit*>("DateFin")->setDate(QDate(2024, 6, 1));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.options().start, QDate(2024, 6, 1));
}

} // namespace
