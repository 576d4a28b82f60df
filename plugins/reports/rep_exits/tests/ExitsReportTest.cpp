// The consumption log from the sample cellar.
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QRadioButton>

namespace {

class ExitsReport : public cave::test::ReportLibraryTest {};

TEST_F(ExitsReport, ListsEveryExitWithItsTotalInBothLanguages)
{
    struct Case {
        const char* language;
        QStringList captions;
    };
    const Case cases[] = {{"EN", {"Consumption log", "Date drunk", "Comment", "Bottles drunk", "(rep_sorties)"}},
                          {"FR", {"Journal des sorties", "(rep_sorties)"}}};
    // The expected line count and bottle total come straight from SORTIES.
    const int lines = scalar("SELECT COUNT(*) FROM SORTIES").toInt();
    const int bottles = scalar("SELECT SUM(SOR_QTE) FROM SORTIES").toInt();
    // Counts the runs, so the English run is output 1 and the French run is output 2 of rep_exits.
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(run(callOf("rep_exits", c.language))) << boxes().join("\n").toStdString();
        const QString text = pdfText("rep_exits", ++n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.language << ": " << caption.toStdString();
        EXPECT_EQ(itemTexts("rep_exits", "TxtQty", n).size(), lines);
        // SumQty prints once, as the total of every exit's quantity.
        EXPECT_EQ(itemTexts("rep_exits", "SumQty", n), QStringList{QString::number(bottles)});
    }
}

TEST_F(ExitsReport, ADateRangeNarrowsAndOrdersTheLines)
{
    const QDate last = scalar("SELECT MAX(SOR_DATE) FROM SORTIES").toDate();
    // The range ends at the latest exit, so it holds at least that exit.
    const QDate start = last.addYears(-1);
    auto call = callOf("rep_exits");
    call.dialog = [&](QDialog& d) {
        d.findChild<QCheckBox*>("CB_AllDates")->setChecked(false);
        d.findChild<QDateEdit*>("DateDebut")->setDate(start);
        d.findChild<QDateEdit*>("DateFin")->setDate(last);
        // Descending date order puts the latest exit on the first line.
        d.findChild<QRadioButton*>("RB_OrderDateDesc")->setChecked(true);
        return true;
    };
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    const int expected = scalar(QString("SELECT COUNT(*) FROM SORTIES WHERE SOR_DATE BETWEEN '%1' AND '%2'")
                                    .arg(start.toString("MM/dd/yyyy"), last.toString("MM/dd/yyyy")))
                             .toInt();
    const QStringList dates = itemTexts("rep_exits", "TxtSOR_DATE");
    EXPECT_EQ(dates.size(), expected);
    // Guards the call to first() below.
    ASSERT_FALSE(dates.isEmpty());
    // The report prints dates in the default locale's short format, so the first line must be the
    // range's last day written that way.
    EXPECT_EQ(dates.first(), QLocale().toString(last, QLocale::ShortFormat));
}

} // namespace
