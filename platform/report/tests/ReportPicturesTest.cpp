// Pictures an image item reads from its file, as the preview paints them
// and the PDF holds them: transparent parts show the band beneath, a file
// that does not decode whole shows nothing.
#include "ReportTestKit.h"

#include "LabelPictureCases.h"
#include "PdfExport.h"
#include "ReportPreview.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;

namespace {

// The page of a PDF drawn at 96 dots an inch, as the preview draws at 100 %.
QImage pdfPage(const QString& pdf, const QString& folder)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
    p.waitForFinished(60000);
    return QImage(folder + QStringLiteral("/page.png"));
}

} // namespace

TEST(ReportPictures, TransparentPartsShowTheBandAndPicturesCutShortNothing)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("pictures"));
    // The picture's box, 30 x 20 mm at 20 mm from the page's corner: 113 x 76 pixels at 96 dots an inch.
    const QRect box(76, 76, 113, 76);
    const QColor band(200, 230, 170);
    for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
        const std::string name = c.file.toStdString();
        const QString file = cave::test::writeLabelPicture(folder, c);
        auto report = makeReport();
        ASSERT_EQ(
            loadTemplateText(*report, QStringLiteral(R"json({"format": "corkhaven-report", "version": 1, "report": {
            "paper": {"width": 100, "height": 60}, "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10},
            "bands": [{"kind": "title", "height": 40, "items": [
              {"kind": "shape", "name": "Band", "left": 0, "top": 0, "width": 80, "height": 40, "brush": "%1"},
              {"kind": "image", "name": "Picture", "left": 10, "top": 10, "width": 30, "height": 20,
               "sizing": "stretch", "file": "%2"}]}]}})json")
                                          .arg(band.name(), file)
                                          .toUtf8()),
            QString())
            << name;
        const ReportDocument doc = report->generate();
        const std::vector<PageElement> elements = doc.pages[0].elements;
        const bool shown = std::any_of(elements.begin(), elements.end(),
                                       [](const PageElement& e) { return e.kind == ElementKind::Image; });
        EXPECT_EQ(shown, c.prints) << name;
        if (!c.prints)
            continue;
        ReportPreview preview(*report, doc);
        const QString pdf = folder + QStringLiteral("/page.pdf");
        QString error;
        ASSERT_TRUE(writePdf(doc, pdf, &error)) << error.toStdString();
        const QImage pages[] = {preview.renderPage(0, 1.0), pdfPage(pdf, folder)};
        for (const QImage& page : pages) {
            ASSERT_FALSE(page.isNull()) << name;
            // The box and some band around it.
            const QImage shot = page.copy(box.adjusted(-3, -3, 3, 3));
            EXPECT_TRUE(cave::test::looksLike(shot.pixelColor(0, 0), band, 8)) << name;
            EXPECT_EQ(cave::test::fittedPictureFault(shot, c), QString()) << name;
        }
    }
}
