// No page of a report ends on a heading (a group header, a sub-report's
// title or column header): it goes over with the first row it heads.
#include "ReportLibraryTest.h"
#include "ShippedLayouts.h"
#include "TestSupport.h"

#include <QJsonArray>

namespace {

class Headings : public cave::test::ReportLibraryTest {};

TEST_F(Headings, EveryShippedLayoutKeepsItsHeadingsWithTheirFirstRow)
{
    const QString reports = cave::test::appFolder() + "Reports";
    QMap<QString, int> runs;
    for (const auto& layout : cave::reports::shippedLayouts(cave::reports::labelSheetFiles(reports))) {
        auto call = callOf(layout.library);
        call.where = layout.where;
        call.free = layout.free;
        const QString choice = layout.choice;
        call.dialog = [choice](QDialog& d) { return cave::reports::pickChoice(d, choice); };
        ASSERT_TRUE(run(call)) << layout.library.toStdString() << boxes().join("\n").toStdString();
        const QJsonObject model = pageModel(layout.library, ++runs[layout.library]);
        EXPECT_EQ(pagesEndingOnAHeading(model).join(", ").toStdString(), "")
            << layout.library.toStdString() << " " << choice.toStdString();
    }
}

// A wine sheet whose purchases run over a page: one more purchase at each
// print moves the exits' title down a line, past the page's end in turn.
TEST_F(Headings, AWineSheetsSubReportTitlesGoOverWithTheirFirstRow)
{
    const int purchases = scalar("SELECT COUNT(*) FROM ENTREES WHERE ENT_CODE_VIN = 1").toInt();
    ASSERT_GT(scalar("SELECT COUNT(*) FROM SORTIES WHERE SOR_CODE_VIN = 1").toInt(), 0);
    QStringList rows;
    for (int k = 1; k <= 70; ++k)
        rows << QString("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES (%1, 1, "
                        "'2020-01-01', 1)")
                    .arg(900000 + k);
    QMap<QString, int> runs;
    int twoPages = 0;
    for (int added = 1; added <= rows.size(); ++added) {
        exec({rows[added - 1]});
        if (added < 40)
            continue;
        for (const char* library : {"rep_winesheet", "rep_winesheet2"}) {
            auto call = callOf(library);
            call.where = "VIN_IDX = 1";
            ASSERT_TRUE(run(call)) << library;
            const QJsonObject model = pageModel(library, ++runs[library]);
            twoPages += model.value("pages").toArray().size() > 1 ? 1 : 0;
            EXPECT_EQ(pagesEndingOnAHeading(model).join(", ").toStdString(), "")
                << library << " with " << purchases + added << " purchases";
            EXPECT_EQ(itemTexts(model, "TxtOrderQty").size(), purchases + added) << library;
        }
    }
    EXPECT_GT(twoPages, 0);
}

} // namespace
