// The preview window: texts in the report's language, page moves, a page painted.
#include "ReportPreview.h"
#include "ReportTestKit.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;

TEST(ReportPreview, SpeaksTheReportLanguageAndMovesBetweenPages)
{
    auto report = makeReport();
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {
        "paper": {"width": 100, "height": 60},
        "bands": [{"kind": "title", "height": 120, "items": [{"kind": "label", "name": "Big", "caption": "big",
                   "height": 5, "font": {"size": 30}}]},
                  {"kind": "summary", "height": 10, "items": [{"kind": "label", "name": "End", "caption": "end"}]}]}})"),
              QString());
    report->setLanguage(ReportLanguage::French);
    const ReportDocument doc = report->generate();
    ASSERT_EQ(doc.pageCount(), 2);
    ReportPreview preview(*report, doc);
    EXPECT_EQ(preview.action(ReportText::Print)->text(), "Imprimer");
    EXPECT_EQ(preview.action(ReportText::SaveAsPdf)->text(), "Enregistrer en PDF");
    EXPECT_EQ(preview.pageLabelText(), "Page 1 sur 2");
    EXPECT_FALSE(preview.action(ReportText::Previous)->isEnabled());
    preview.action(ReportText::Last)->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(preview.action(ReportText::Next)->isEnabled());
    preview.action(ReportText::First)->trigger();
    const QImage page = preview.renderPage(0, 1.0);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
}
