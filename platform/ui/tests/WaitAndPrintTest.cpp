#include "CellarFixture.h"
#include "DataGrid.h"
#include "FullDisk.h"
#include "GridPagePainter.h"
#include "GridPrintLayout.h"
#include "GridPrintPreview.h"
#include "PrintStrings.h"
#include "PrintTexts.h"
#include "TF_Wait.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>

using namespace cave::ui;

namespace {

TEST(WaitFormTest, showsTheCallersTextCentredAndCounts)
{
    TF_Wait wait(QStringLiteral("Veuillez patienter..."));
    EXPECT_EQ(wait.size(), QSize(496, 120));
    EXPECT_TRUE(wait.windowFlags() & Qt::FramelessWindowHint);
    QLabel* label = wait.findChild<QLabel*>(QStringLiteral("lbl_PleaseWait"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Veuillez patienter..."));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(wait.progressBar()->maximum(), 0); // busy until given a range

    wait.showCentred();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((wait.geometry().center() - screen.center()).manhattanLength(), 2);
    wait.setRange(1, 3);
    wait.step();
    wait.step();
    wait.step();
    EXPECT_EQ(wait.progressBar()->value(), 3); // never beyond the end
}

TEST(PrintTextsTest, providerAnswersElseEnglish)
{
    const PrintTexts english;
    EXPECT_EQ(english.text("sdxPrint"), QStringLiteral("Print"));
    const PrintTexts french([](const QString& key) {
        if (key == QLatin1String("sdxPrint"))
            return QStringLiteral("Imprimer");
        return key; // unknown keys come back as the key itself
    });
    EXPECT_EQ(french.text("sdxPrint"), QStringLiteral("Imprimer"));
    EXPECT_EQ(french.text("sdxBtnCancel"), QStringLiteral("Cancel"));
}

TEST(PrintTextsTest, withoutProviderTheConnectedLocalisationSpeaks)
{
    cave::printlocale::setPrintSystemText(cave::printlocale::printStringIndex(QStringLiteral("sdxPrint")),
                                          QStringLiteral("Imprimer"));
    EXPECT_EQ(PrintTexts().text("sdxPrint"), QStringLiteral("Imprimer"));
    cave::printlocale::resetPrintSystemTexts();
    EXPECT_EQ(PrintTexts().text("sdxPrint"), QStringLiteral("Print"));
}

class GridPrintTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QList<QVariantList> rows;
        for (int i = 0; i < 120; ++i)
            rows << QVariantList{i + 1,
                                 QStringLiteral("Domaine %1").arg(i),
                                 QStringLiteral("France"),
                                 QStringLiteral("Bordeaux"),
                                 i % 7,
                                 double(i)};
        source = cave::ui::test::makeTable({QStringLiteral("VIN_IDX"), QStringLiteral("VIN_DOMAINE_CHATEAU"),
                                            QStringLiteral("PAY_NOM"), QStringLiteral("REG_NOM"),
                                            QStringLiteral("VIN_QTE"), QStringLiteral("VIN_VALEUR_TOTALE")},
                                           rows);
        grid.setColumns(cave::ui::test::cellarColumns());
        grid.setModel(source.get(), QStringLiteral("VIN_IDX"));
        grid.setFooterSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("0"), {}}});
        settings.title = QStringLiteral("Livre de cave");
    }

    int pagesOn(const QSize& page, const GridPrintSettings& s)
    {
        QImage image(page, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        GridPagePainter pages(grid.exportData(s.title), s, PrintTexts());
        pages.layout(painter, QRectF(QPointF(0, 0), page));
        return pages.pageCount();
    }

    std::unique_ptr<QStandardItemModel> source;
    DataGrid grid;
    GridPrintSettings settings;
};

TEST_F(GridPrintTest, paginatesEveryRecordAndTheFooter)
{
    const int tall = pagesOn(QSize(700, 1000), settings);
    const int wide = pagesOn(QSize(1000, 700), settings);
    EXPECT_GT(tall, 1);
    EXPECT_GT(wide, tall); // fewer lines fit on a landscape page
    EXPECT_EQ(pagesOn(QSize(700, 100000), settings), 1);
}

TEST_F(GridPrintTest, shrinksToThePageDownToAReadableSizeThenSplitsTheColumnsRepeatingTheKey)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    GridPagePainter pages(grid.exportData(settings.title), settings, PrintTexts());
    const GridPrintLayout& layout = pages.pageLayout();
    pages.layout(painter, QRectF(0, 0, 100000, 800));
    double natural = 0;
    for (double w : layout.widths())
        natural += w;

    const double readable = GridPrintLayout::kReadablePoints / GridPrintLayout::kFontPoints;
    const struct {
        double share; // of the natural width
        bool shrunk;
        bool split;
    } cases[] = {{1.05, false, false}, {0.85, true, false}, {0.45, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        const double width = natural * c.share;
        pages.layout(painter, QRectF(0, 0, width, 800));
        EXPECT_EQ(layout.scale() < 1, c.shrunk);
        EXPECT_GE(layout.scale(), readable);
        EXPECT_EQ(layout.bands().size() > 1, c.split);
        qsizetype printed = c.split ? 1 : 0;
        for (const QList<int>& band : layout.bands()) {
            EXPECT_EQ(band.value(0), 0) << "the key column starts every band";
            double used = 0;
            for (int column : band)
                used += layout.widths()[column];
            EXPECT_LE(used, width);
            printed += band.size() - (c.split ? 1 : 0);
        }
        EXPECT_EQ(printed, grid.exportData().columns.size()) << "every column once";
        EXPECT_EQ(pages.pageCount(), layout.rowPages().size() * layout.bands().size());
    }
}

TEST_F(GridPrintTest, aValueWiderThanHalfThePageWrapsWhole)
{
    const QString remark = QStringLiteral("Bought at the estate after a long tasting of the whole range with the "
                                          "grower, who kept the last cases of this vintage for friends; decant early.");
    source->setData(source->index(0, 1), remark);
    GridPagePainter pages(grid.exportData(settings.title), settings, PrintTexts());
    const QString pdf = cave::test::makeTempFolder() + QStringLiteral("/wrapped.pdf");
    ASSERT_TRUE(pages.writePdf(pdf).ok());
    const GridPrintLayout& layout = pages.pageLayout();
    EXPECT_GT(layout.lineHeight(0), layout.lineHeight(1)) << "the row with the long remark grows";
    const QStringList printed = cave::test::pdfText(pdf).split(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString& word : remark.split(QLatin1Char(' ')))
        EXPECT_TRUE(printed.contains(word)) << word.toStdString();
}

TEST_F(GridPrintTest, previewTakesItsTextsFromTheProvider)
{
    const PrintTexts texts(
        [](const QString& key) { return key == QLatin1String("sdxPrint") ? QStringLiteral("Imprimer") : QString(); });
    GridPrintPreview preview(grid.exportData(settings.title), settings, texts);
    preview.show();
    QApplication::processEvents();
    ASSERT_NE(preview.toolAction("sdxPrint"), nullptr);
    EXPECT_EQ(preview.toolAction("sdxPrint")->text(), QStringLiteral("Imprimer"));
    EXPECT_EQ(preview.toolAction("sdxClosePreview")->text(), QStringLiteral("Close"));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_GT(preview.pageCount(), 1);
    preview.toolAction("sdxClosePreview")->trigger();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(GridPrintTest, pdfIsWrittenWholeOrNotAtAll)
{
    GridPagePainter pages(grid.exportData(settings.title), settings, PrintTexts());
    const QString dir = cave::test::makeTempFolder();
    ASSERT_TRUE(pages.writePdf(dir + QStringLiteral("/grid.pdf")).ok());
    EXPECT_TRUE(cave::test::readFile(dir + QStringLiteral("/grid.pdf")).startsWith("%PDF"));
    const OpResult failed = pages.writePdf(dir + QStringLiteral("/missing/grid.pdf"));
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(QStringLiteral("missing/grid.pdf")));

    cave::test::FullDisk disk(dir + QStringLiteral("/disk"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString pdf = disk.path() + QStringLiteral("grid.pdf");
    ASSERT_TRUE(cave::test::writeFile(pdf, "%PDF old"));
    disk.fill();
    const OpResult full = pages.writePdf(pdf);
    EXPECT_FALSE(full.ok());
    EXPECT_TRUE(full.error().contains(QStringLiteral("space"), Qt::CaseInsensitive)) << full.error().toStdString();
    EXPECT_EQ(cave::test::readFile(pdf), QByteArray("%PDF old"));
}

// The preview's pages could not be painted (the printer refused to start):
// the user is told, once, instead of looking at blank pages.
TEST_F(GridPrintTest, previewThatCannotPaintSaysSo)
{
    GridPrintPreview preview(grid.exportData(settings.title), settings, PrintTexts());
    preview.show();
    QApplication::processEvents();
    const QString boxes = qEnvironmentVariable("CORKHAVEN_MSGBOX");
    cave::test::takeMessageKeys(boxes);
    QPrinter refusing;
    refusing.setOutputFormat(QPrinter::PdfFormat);
    refusing.setOutputFileName(cave::test::makeTempFolder() + QStringLiteral("no/such/folder/grid.pdf"));
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    emit pages->paintRequested(&refusing);
    emit pages->paintRequested(&refusing);
    QApplication::processEvents();
    EXPECT_EQ(cave::test::takeMessageKeys(boxes), QStringLiteral("sdxPrintFailed"));
    preview.reject();
}

} // namespace
