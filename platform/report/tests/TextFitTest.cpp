// Text that is too large for its box: each rule of the template (elide,
// wrap, shrink) keeps every line inside the box, and the characters that do
// not fit are gone from the page, not hidden.
#include "ReportTestKit.h"

#include "PdfExport.h"
#include "TestSupport.h"
#include "TextMetrics.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;

namespace {

// One long name shared by most cases, so their outcomes differ only by box size and fit rule.
const QString kLong = QStringLiteral("Domaine de la Grande Colline aux Merles");

struct FitCase {
    const char* name;
    const char* item;   // the text item's JSON, without kind and name
    QString text;       // what the item shows
    int lines;          // lines drawn (0: nothing)
    bool elided;        // the last line ends with the ellipsis
    // A negative value asks only that the drawn size be smaller than the item's 10.
    double size;        // font size drawn (0: the item's own)
    double minSize = 0; // the size may not go below this one
};

// Each item string is spliced into a label right after its caption, so its keys complete the
// label's JSON object.
const FitCase kFitCases[] = {
    {"short text unchanged", R"("width": 60, "height": 5)", QStringLiteral("Clos Gamma"), 1, false, 0},
    {"elided on one line", R"("width": 40, "height": 5)", kLong, 1, true, 0},
    {"wrapped where the box has room", R"("width": 45, "height": 9, "fit": "wrap")", kLong, 2, false, 0},
    {"word wrap wraps too", R"("width": 45, "height": 9, "wordWrap": true)", kLong, 2, false, 0},
    {"wrapped then elided when the box is full", R"("width": 25, "height": 9, "fit": "wrap")", kLong, 2, true, 0},
    {"shrunk until it fits", R"("width": 62, "height": 5, "fit": "shrink", "minSize": 6)", kLong, 1, false, -1, 6},
    {"shrunk to the minimum, then elided", R"("width": 30, "height": 5, "fit": "shrink", "minSize": 8)", kLong, 1, true,
     8},
    {"shrunk and wrapped", R"("width": 40, "height": 7.5, "fit": "shrink", "wordWrap": true, "minSize": 6)", kLong, 2,
     false, -1, 6},
    {"shrunk to a box lower than one line", R"("width": 60, "height": 3, "fit": "shrink", "minSize": 4)",
     QStringLiteral("Clos"), 1, false, -1, 4},
    {"not even the ellipsis fits", R"("width": 0.5, "height": 5)", kLong, 0, false, 0},
};

} // namespace

TEST(TextFit, EachRuleKeepsEveryLineInsideTheBox)
{
    TextMetrics metrics;
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        // A fresh report for each case keeps items from earlier cases off the page.
        auto report = makeReport();
        // The caption is spliced in raw, so case texts must not contain quotes or backslashes. For
        // the first case the label ends as "caption": "Clos Gamma", "width": 60, "height": 5}.
        const QByteArray json = R"({"format": "corkhaven-report", "version": 1, "report": {"bands": [
            {"kind": "title", "height": 20, "items": [{"kind": "label", "name": "T", "font": {"size": 10}, "caption": ")" +
                                c.text.toUtf8() + "\", " + c.item + "}]}]}}";
        // An empty answer means the template loaded; comparing it with QString() prints the
        // message on failure.
        ASSERT_EQ(loadTemplateText(*report, json), QString());
        const ReportDocument doc = report->generate();
        ASSERT_EQ(doc.pageCount(), 1);
        const Page page = doc.pages[0];
        // The label is the only item, so it is the page's first element.
        const PageElement& e = page.elements.at(0);
        // A wrapped text comes back as one string with its lines separated by '\n'.
        const QStringList lines = e.text.split(QLatin1Char('\n'));
        // Splitting an empty text still gives one empty line, so the zero-line case checks the
        // text itself.
        if (c.lines == 0) {
            EXPECT_EQ(e.text, QString());
            continue;
        }
        EXPECT_EQ(lines.size(), c.lines) << e.text.toStdString();
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.elided) << e.text.toStdString();
        // Size 0 means the label keeps the font size 10 from its JSON; a negative size only
        // requires shrinking below 10.
        if (c.size > 0)
            EXPECT_DOUBLE_EQ(e.font.size, c.size);
        else if (c.size < 0)
            EXPECT_LT(e.font.size, 10);
        else
            EXPECT_DOUBLE_EQ(e.font.size, 10);
        // minSize defaults to 0, so this check only constrains the shrink cases.
        EXPECT_GE(e.font.size, c.minSize);
        // The 0.001 allowance absorbs floating-point rounding in the widths.
        for (const QString& line : lines)
            EXPECT_LE(metrics.width(e.font, line), e.rect.width() + 0.001) << line.toStdString();
        // The stacked line heights must also fit inside the rect's height.
        EXPECT_LE(lines.size() * metrics.lineHeight(e.font), e.rect.height() + 0.001);
        // Nothing is lost but what the ellipsis stands for.
        const QString shown = QString(e.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QChar(0x2026));
        // Joining lines with spaces and dropping the ellipsis rebuilds the shown text. Elided text
        // must be a prefix of the case text (trimmed at the cut); otherwise it must equal the
        // whole text, so wrapping only turns spaces into line breaks.
        if (c.elided)
            EXPECT_TRUE(c.text.startsWith(shown.trimmed())) << shown.toStdString();
        else
            EXPECT_EQ(shown, c.text);
    }
}

// Two memos share the same text and box, but only the first one stretches.
TEST(TextFit, AStretchingMemoGrowsInsteadOfEliding)
{
    auto report = makeReport();
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {"bands": [
        {"kind": "title", "height": 6, "items": [
          {"kind": "memo", "name": "M", "width": 30, "height": 4, "stretch": true,
           "text": "Domaine de la Grande Colline aux Merles"},
          {"kind": "memo", "name": "Fixed", "left": 40, "width": 30, "height": 4,
           "text": "Domaine de la Grande Colline aux Merles"}]}]}})"),
              QString());
    const ReportDocument doc = report->generate();
    const Page page = doc.pages[0];
    const PageElement& grown = page.elements.at(0);
    const PageElement& fixed = page.elements.at(1);
    // The stretching memo wraps with no ellipsis and grows past its height of 4; the fixed one
    // stays a single elided line at height 4.
    EXPECT_GT(grown.text.count(QLatin1Char('\n')), 0);
    EXPECT_FALSE(grown.text.contains(QChar(0x2026)));
    EXPECT_GT(grown.rect.height(), 4);
    EXPECT_EQ(fixed.text.count(QLatin1Char('\n')), 0);
    EXPECT_TRUE(fixed.text.endsWith(QChar(0x2026)));
    EXPECT_DOUBLE_EQ(fixed.rect.height(), 4);
}

TEST(TextFit, TheElidedTailIsNotInThePdf)
{
    auto report = makeReport();
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {"bands": [
        {"kind": "title", "height": 6, "items": [
          {"kind": "label", "name": "T", "width": 40, "caption": "Domaine de la Grande Colline aux Merles"}]}]}})"),
              QString());
    // The PDF goes to a temporary folder made for this test.
    const QString pdf = cave::test::makeTempFolder(QStringLiteral("fit")) + QStringLiteral("/fit.pdf");
    QString error;
    ASSERT_TRUE(writePdf(report->generate(), pdf, &error)) << error.toStdString();
    QProcess p;
    // An external PDF-to-text tool reads the file and writes its text to standard output ("-"), so
    // it must be on the PATH.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Waits up to 60000 ms for the tool to finish.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The head and the ellipsis must appear but the cut-off last word must not, so elided
    // characters are removed from the PDF rather than clipped.
    EXPECT_TRUE(text.contains(QStringLiteral("Domaine de la"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Merles"))) << text.toStdString();
}
