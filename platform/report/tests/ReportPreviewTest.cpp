// The preview window: texts in the report's language, page moves by button
// and key, the zoom and fit buttons, a page painted.
#include "ReportPreview.h"
#include "ReportTestKit.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;

// The title band is 120 mm high on paper only 60 mm high, and a summary band follows; the document
// is expected to come out as two pages, which the page label and the move actions then check.
TEST(ReportPreview, SpeaksTheReportLanguageAndMovesBetweenPages)
{
    auto report = makeReport();
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {
        "paper": {"width": 100, "height": 60},
        "bands": [{"kind": "title", "height": 120, "items": [{"kind": "label", "name": "Big", "caption": "big",
                   "height": 5, "font": {"size": 30}}]},
                  {"kind": "summary", "height": 10, "items": [{"kind": "label", "name": "End", "caption": "end"}]}]}})"),
              QString());
    // The language is set before the preview is built, and the preview's action and label texts
    // are then expected in French.
    report->setLanguage(ReportLanguage::French);
    const ReportDocument doc = report->generate();
    ASSERT_EQ(doc.pageCount(), 2);
    ReportPreview preview(*report, doc);
    EXPECT_EQ(preview.action(ReportText::Print)->text(), "Imprimer");
    EXPECT_EQ(preview.action(ReportText::SaveAsPdf)->text(), "Enregistrer en PDF");
    EXPECT_EQ(preview.pageLabelText(), "Page 1 sur 2");
    // The preview opens on the first page, where Previous is disabled; after Last the zero-based
    // current page is 1, and Next is disabled there.
    EXPECT_FALSE(preview.action(ReportText::Previous)->isEnabled());
    preview.action(ReportText::Last)->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(preview.action(ReportText::Next)->isEnabled());
    preview.action(ReportText::First)->trigger();
    // Page 0 is painted at scale 1.0, and each pixel whose grey level is below 128 counts as dark;
    // more than 50 of them show that something dark, such as the large caption, was drawn rather
    // than a blank page.
    const QImage page = preview.renderPage(0, 1.0);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
}

namespace {

// `rows` rows of the pipeline "Cave", and a layout that prints one a page.
std::unique_ptr<cave::memdata::MemData> rowsOf(int rows)
{
    // One integer row for each value from 1 to rows, in the single VIN_IDX field.
    QList<QVariantList> values;
    for (int i = 1; i <= rows; ++i)
        values.append(QVariantList{i});
    return makeTable({cave::memdata::MemField(QStringLiteral("VIN_IDX"), cave::memdata::FieldType::Integer)}, values);
}

// The pipeline is registered under "Cave" before the template that names it is loaded. The
// function returns a value, so it checks the load with EXPECT and not ASSERT, which gtest allows
// only in functions returning void.
ReportDocument onePerPage(TqlReport& report, cave::memdata::MemData& rows)
{
    report.addPipeline(QStringLiteral("Cave"), &rows);
    EXPECT_EQ(loadTemplateText(report, R"({"format": "corkhaven-report", "version": 1, "report": {
        "paper": {"width": 100, "height": 60}, "pipeline": "Cave",
        "bands": [{"kind": "detail", "height": 30, "items": [{"kind": "dbText", "name": "N", "field": "VIN_IDX"}]}]}})"),
              QString());
    return report.generate();
}

} // namespace

TEST(ReportPreview, PageKeysTurnThePages)
{
    auto rows = rowsOf(3);
    auto report = makeReport();
    const ReportDocument doc = onePerPage(*report, *rows);
    ASSERT_EQ(doc.pageCount(), 3);
    ReportPreview preview(*report, doc);
    // The window is shown and made active so the key clicks below reach it; qWaitForWindowActive
    // fails the test if activation never comes.
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    auto* view = preview.findChild<QScrollArea*>();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    // Each case starts on page from, presses key and expects page to. Moves stop at both ends:
    // PageDown on the last page (2) stays on 2, PageUp on the first stays on 0, and End on the
    // last stays on 2.
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {{0, Qt::Key_PageDown, 1}, {1, Qt::Key_PageDown, 2}, {2, Qt::Key_PageDown, 2}, {2, Qt::Key_PageUp, 1},
                 {0, Qt::Key_PageUp, 0},   {1, Qt::Key_Home, 0},     {0, Qt::Key_End, 2},      {2, Qt::Key_End, 2}};
    for (const auto& c : cases) {
        preview.showPage(c.from);
        QTest::keyClick(view, c.key);
        EXPECT_EQ(preview.currentPage(), c.to) << c.from << " key " << c.key;
        // No language is set here, so the label is expected in English with a one-based number: to
        // = 2 gives "Page 3 of 3".
        EXPECT_EQ(preview.pageLabelText(), QStringLiteral("Page %1 of 3").arg(c.to + 1));
    }
}

TEST(ReportPreview, ZoomAndFitButtonsShowAPictureAndTheirText)
{
    auto rows = rowsOf(1);
    auto report = makeReport();
    report->setLanguage(ReportLanguage::French);
    const ReportDocument doc = onePerPage(*report, *rows);
    ReportPreview preview(*report, doc);
    // A fixed 800 x 600 size gives the landscape view that the page-width check relies on.
    preview.resize(800, 600);
    preview.show();
    auto* tools = preview.findChild<QToolBar*>();
    ASSERT_NE(tools, nullptr);
    // For each command, its toolbar button must show its French text beside a non-null icon and be
    // visible.
    const struct {
        ReportText command;
        const char* text;
    } cases[] = {{ReportText::ZoomIn, "Zoom avant"},
                 {ReportText::ZoomOut, "Zoom arrière"},
                 {ReportText::WholePage, "Page entière"},
                 {ReportText::PageWidth, "Largeur de page"}};
    for (const auto& c : cases) {
        QAction* action = preview.action(c.command);
        // qobject_cast gives null when the toolbar's widget for the action is not a QToolButton,
        // and the ASSERT then stops the case.
        auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action));
        ASSERT_NE(button, nullptr) << c.text;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << c.text;
        EXPECT_FALSE(button->icon().isNull()) << c.text;
        EXPECT_TRUE(button->isVisible()) << c.text;
    }
    // A single ZoomIn click from the starting zoom is expected to give exactly 1.25.
    QTest::mouseClick(tools->widgetForAction(preview.action(ReportText::ZoomIn)), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    QTest::mouseClick(tools->widgetForAction(preview.action(ReportText::WholePage)), Qt::LeftButton);
    const double whole = preview.zoom();
    QTest::mouseClick(tools->widgetForAction(preview.action(ReportText::PageWidth)), Qt::LeftButton);
    EXPECT_GE(preview.zoom(), whole); // a landscape view: the width gives the larger page
}
