/*
 * Tests the wait form, the print texts and their fallback to English, grid printing and its
 * preview, PDF writing, and the page setup dialog. GridPrintTest loads a 120-row in-memory table
 * into a DataGrid with the cellar columns, a VIN_QTE sum footer and a title. Its tests build a
 * GridPagePainter or GridPrintPreview from grid.exportData and check pagination, shrinking and
 * column bands, grouped page breaks, wrapping, PDF writing on a full disk and when cancelled, and
 * the export dialog's replace question. Layouts are computed on a QPainter over a small image set
 * to 96 dpi. Message boxes are checked through the keys that cave::test::takeMessageKeys reads
 * back from the location named by CORKHAVEN_MSGBOX.
 */
#include "CellarFixture.h"
#include "DataGrid.h"
#include "FullDisk.h"
#include "GridPagePainter.h"
#include "GridPrintLayout.h"
#include "GridPrintPreview.h"
#include "LongWork.h"
#include "PageSetupDialog.h"
#include "PrintStrings.h"
#include "PrintTexts.h"
#include "ProgramLanguage.h"
#include "TF_Wait.h"
#include "TestSupport.h"
#include "UserSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace cave::ui;

namespace {

TEST(WaitFormTest, showsTheCallersTextCentredAndCounts)
{
    TF_Wait wait(QStringLiteral("Veuillez patienter..."));
    // The form has a fixed 496 by 120 size and no window frame.
    EXPECT_EQ(wait.size(), QSize(496, 120));
    EXPECT_TRUE(wait.windowFlags() & Qt::FramelessWindowHint);
    QLabel* label = wait.findChild<QLabel*>(QStringLiteral("lbl_PleaseWait"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Veuillez patienter..."));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    // A QProgressBar whose maximum is 0 shows a busy indicator instead of a value.
    EXPECT_EQ(wait.progressBar()->maximum(), 0); // busy until given a range

    wait.showCentred();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Centred to within 2 pixels, which leaves room for rounding on odd sizes.
    EXPECT_LE((wait.geometry().center() - screen.center()).manhattanLength(), 2);
    wait.setRange(1, 3);
    wait.step();
    wait.step();
    wait.step();
    EXPECT_EQ(wait.progressBar()->value(), 3); // never beyond the end
}

TEST(PrintTextsTest, providerAnswersElseEnglish)
{
    // With no provider and no localisation set, the built-in English text is used.
    const PrintTexts english;
    EXPECT_EQ(english.text("sdxPrint"), QStringLiteral("Print"));
    const PrintTexts french([](const QString& key) {
        if (key == QLatin1String("sdxPrint"))
            return QStringLiteral("Imprimer");
        return key; // unknown keys come back as the key itself
    });
    EXPECT_EQ(french.text("sdxPrint"), QStringLiteral("Imprimer"));
    // The provider returned the key itself, which counts as no answer, so the English text is
    // used.
    EXPECT_EQ(french.text("sdxBtnCancel"), QStringLiteral("Cancel"));
}

TEST(PrintTextsTest, withoutProviderTheConnectedLocalisationSpeaks)
{
    // Without a provider, PrintTexts uses the table filled through printlocale.
    cave::printlocale::setPrintSystemText(cave::printlocale::printStringIndex(QStringLiteral("sdxPrint")),
                                          QStringLiteral("Imprimer"));
    EXPECT_EQ(PrintTexts().text("sdxPrint"), QStringLiteral("Imprimer"));
    // Reset so that later tests see the English texts again.
    cave::printlocale::resetPrintSystemTexts();
    EXPECT_EQ(PrintTexts().text("sdxPrint"), QStringLiteral("Print"));
}

class GridPrintTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Row i holds VIN_IDX i + 1, a quantity of i % 7 and a value of i; later tests turn
        // VIN_IDX back into the row index.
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
        // VIN_IDX is the model's key column, which the band test expects to open every column
        // band.
        grid.setModel(source.get(), QStringLiteral("VIN_IDX"));
        grid.setFooterSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("0"), {}}});
        settings.title = QStringLiteral("Livre de cave");
    }

    // Lays the grid out on a page of the given size at 96 dpi and returns how many pages it needs.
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
    // With a very tall page everything fits on one page, the footer included.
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
    // A very wide first layout gives the unshrunk column widths; layout is a reference into pages,
    // so each later layout call updates it.
    pages.layout(painter, QRectF(0, 0, 100000, 800));
    double natural = 0;
    for (double w : layout.widths())
        natural += w;

    // The smallest scale allowed, as readable font size over normal font size.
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
        // When split, the key column is counted once here and its repeat at the head of each band
        // is subtracted: bands [0,1,2] and [0,3,4] give 1 + 2 + 2 = 5 columns.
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
        // Each band prints over every row page.
        EXPECT_EQ(pages.pageCount(), layout.rowPages().size() * layout.bands().size());
    }
}

// Grouped by country and region: whatever the page height, a page never
// holds only footers, a footer shares its page with its group's last record,
// and a page that continues groups repeats their captions, every level.
TEST_F(GridPrintTest, groupedPagesKeepFootersWithTheirRecordsAndRepeatTheCaptionsTheyContinue)
{
    // France covers rows 0–69 and regions change every 9 rows, so group edges fall at many points
    // on a page.
    const auto country = [](int i) { return i < 70 ? QStringLiteral("France") : QStringLiteral("Italie"); };
    const auto region = [](int i) { return QStringLiteral("Région %1").arg(i / 9); };
    for (int i = 0; i < source->rowCount(); ++i) {
        source->setData(source->index(i, 2), country(i));
        source->setData(source->index(i, 3), region(i));
    }
    grid.setGroupSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("0"), {}}});
    grid.setGrouping({QStringLiteral("PAY_NOM"), QStringLiteral("REG_NOM")});
    GridPagePainter pages(grid.exportData(settings.title), settings, PrintTexts());
    const QList<PrintLine>& lines = pages.lines();
    // A line counts as a footer if it is the grid footer or a group footer.
    const auto isFooter = [](const PrintLine& l) { return l.footer || l.kind == RowKind::GroupFooter; };

    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    int continued = 0;
    // Heights step by 23 from 240 to 700 so that page breaks land on many different lines.
    for (int height = 240; height <= 700; height += 23) {
        SCOPED_TRACE(height);
        pages.layout(painter, QRectF(0, 0, 700, height));
        const GridPrintLayout& layout = pages.pageLayout();
        int next = 0;
        for (int p = 0; p < layout.rowPages().size(); ++p) {
            // Each row page is a half-open [first, end) range of print lines.
            const auto [first, end] = layout.rowPages()[p];
            ASSERT_EQ(first, next) << "every line once, in order";
            next = end;
            bool record = false;
            for (int i = first; i < end; ++i)
                record = record || (lines[i].kind == RowKind::Master && !lines[i].footer);
            EXPECT_TRUE(record) << "page " << p << " holds a record";
            EXPECT_FALSE(isFooter(lines[first])) << "page " << p << " starts with a footer";
            EXPECT_NE(lines[end - 1].kind, RowKind::Group) << "page " << p << " ends on a caption";

            QStringList repeated;
            for (int g : layout.repeatedCaptions(p))
                repeated << lines[g].text;
            // The groups of the page's first record that start before the page.
            int firstRecord = first;
            // The page's first Master line, or its last line if it holds none.
            while (firstRecord + 1 < end && lines[firstRecord].kind != RowKind::Master)
                ++firstRecord;
            // VIN_IDX starts at 1, so subtracting 1 gives the row index used by country and
            // region.
            const int wine = lines[firstRecord].cells.value(0).toInt() - 1;
            QStringList expected;
            // A caption printed on this page before the first record does not need repeating.
            const auto startsHere = [&](const QString& caption) {
                for (int i = first; i < firstRecord; ++i) {
                    if (lines[i].text.startsWith(caption))
                        return true;
                }
                return false;
            };
            if (!startsHere(QStringLiteral("Pays")))
                expected << QStringLiteral("Pays : ") + country(wine);
            if (!startsHere(QStringLiteral("Région")))
                expected << QStringLiteral("Région : ") + region(wine);
            EXPECT_EQ(repeated, expected) << "page " << p;
            continued += repeated.size();
        }
        EXPECT_EQ(next, lines.size());
    }
    // Makes sure the heights tried really produced pages that continue groups.
    EXPECT_GT(continued, 20) << "pages that continue groups were seen";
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
    // Every word of the remark must appear in the PDF's text, so none of it was cut off.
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
    // The close action hides the preview.
    preview.toolAction("sdxClosePreview")->trigger();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(GridPrintTest, pdfIsWrittenWholeOrNotAtAll)
{
    GridPagePainter pages(grid.exportData(settings.title), settings, PrintTexts());
    const QString dir = cave::test::makeTempFolder();
    ASSERT_TRUE(pages.writePdf(dir + QStringLiteral("/grid.pdf")).ok());
    EXPECT_TRUE(cave::test::readFile(dir + QStringLiteral("/grid.pdf")).startsWith("%PDF"));
    // A folder that does not exist makes writing fail, and the error names the path.
    const OpResult failed = pages.writePdf(dir + QStringLiteral("/missing/grid.pdf"));
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(QStringLiteral("missing/grid.pdf")));

    cave::test::FullDisk disk(dir + QStringLiteral("/disk"));
    // The full-disk test needs a small mounted disk; without one the test is skipped.
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString pdf = disk.path() + QStringLiteral("grid.pdf");
    // Full, and with a few KB free: the disk takes the first part of the PDF.
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // Whether the disk is full or has 8 KB free, the write must fail with the system's no-space
    // message and leave the old file as it was.
    for (const int freeKilobytes : {0, 8}) {
        SCOPED_TRACE(freeKilobytes);
        // Space is freed first so that the old file can be written before the disk is filled
        // again.
        disk.release();
        ASSERT_TRUE(cave::test::writeFile(pdf, "%PDF old"));
        disk.fill(freeKilobytes);
        const OpResult full = pages.writePdf(pdf);
        EXPECT_FALSE(full.ok());
        EXPECT_TRUE(full.error().contains(noSpace)) << full.error().toStdString();
        EXPECT_EQ(cave::test::readFile(pdf), QByteArray("%PDF old"));
    }
}

// Cancel while the PDF is written (a step that throws): the older file of
// that name stays whole and nothing half-written is left beside it.
TEST_F(GridPrintTest, aPdfStoppedPartWayKeepsTheOlderFile)
{
    GridPagePainter pages(grid.exportData(settings.title), settings, PrintTexts());
    const QString dir = cave::test::makeTempFolder();
    const QString pdf = dir + QStringLiteral("grid.pdf");
    ASSERT_TRUE(cave::test::writeFile(pdf, "%PDF old"));
    int told = 0;
    // The progress callback gets a page number and one other int; throwing on the first call stops
    // the write. The cast throws away writePdf's result.
    EXPECT_THROW(static_cast<void>(pages.writePdf(pdf,
                                                  [&told](int page, int) {
                                                      told = page;
                                                      throw WorkCancelled();
                                                  })),
                 WorkCancelled);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(cave::test::readFile(pdf), QByteArray("%PDF old"));
    // Hidden files are listed too, so a half-written file left behind would be seen.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grid.pdf")});
}

// Export to PDF with the names a user types, against an existing file of
// the name each leads to: the file always ends in ".pdf" (the suffix kept
// as typed), and it is replaced only after a yes.
TEST_F(GridPrintTest, exportToPdfAddsTheSuffixAndAsksBeforeReplacing)
{
    GridPrintPreview preview(grid.exportData(settings.title), settings, PrintTexts());
    const QString boxes = qEnvironmentVariable("CORKHAVEN_MSGBOX");
    const auto exportPdf = [&] { preview.toolAction("sdxExportToPDF")->trigger(); };
    // Each case gives the name as typed, the file name it should lead to, and whether the file
    // dialog itself asks before replacing.
    for (const auto& c : cave::test::kTypedPdfNames) {
        SCOPED_TRACE(c.typed);
        const QString folder = cave::test::makeTempFolder();
        const QString typed = QString::fromUtf8(c.typed);
        const QString file = folder + QLatin1Char('/') + QString::fromUtf8(c.written);
        // An existing file under the resulting name, which must stay until the user says yes.
        ASSERT_TRUE(cave::test::writeFile(file, "kept"));
        // Clears keys left by earlier boxes so the check below sees only this export.
        cave::test::takeMessageKeys(boxes);
        QString question;
        if (c.dialogAsks) {
            // The file dialog asks; the user answers No and then cancels the dialog.
            cave::test::withUser(exportPdf,
                                 {cave::test::typeFileName(folder, typed),
                                  cave::test::answer(QMessageBox::No, &question), cave::test::cancelFileDialog()});
            EXPECT_TRUE(question.contains(QString::fromUtf8(c.written))) << question.toStdString();
        } else {
            cave::test::withUser(exportPdf, {cave::test::typeFileName(folder, typed)}); // the box answers no
            EXPECT_EQ(cave::test::takeMessageKeys(boxes), QStringLiteral("sdxFileExists"));
        }
        EXPECT_EQ(cave::test::readFile(file), QByteArray("kept"));

        if (c.dialogAsks) {
            cave::test::withUser(exportPdf,
                                 {cave::test::typeFileName(folder, typed), cave::test::answer(QMessageBox::Yes)});
        } else {
            // Makes the program's message box answer yes for this one export.
            qputenv("CORKHAVEN_MSGBOX_ANSWER", "yes");
            cave::test::withUser(exportPdf, {cave::test::typeFileName(folder, typed)});
            qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
        }
        EXPECT_TRUE(cave::test::readFile(file).startsWith("%PDF"));
        // Only the resulting file is in the folder: nothing is written under the typed name as
        // well.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QString::fromUtf8(c.written)});
    }
}

// Read by the captureless language source installed below.
QString g_language;

// A margin typed into the page setup is read as every typed number is: by
// the program language, whatever the process locale.
TEST(PageSetupTest, MarginsAreReadByTheProgramLanguageInEveryProcessLocale)
{
    const struct {
        const char* typed;
        double english;
        double french; // -1: not taken, the margin stays as it was
    } cases[] = {
        {"12,5", 12.5, 12.5}, {"12.5", 12.5, 12.5},
        {"7", 7, 7},          {"0,375", 0.37, 0.37}, // the third decimal is not taken
        {"1,500", -1, 1.5},                          // English reads it two ways
        {"150", -1, -1},                             // past the page
    };
    // The unary + turns the captureless lambda into a function pointer.
    cave::setLanguageCodeSource(+[] { return g_language; });
    for (const char* language : {"EN", "FR"}) {
        g_language = QLatin1String(language);
        for (const QLocale& system : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                      QLocale(QLocale::French, QLocale::France)}) {
            // Each system locale becomes the process default; the expected readings depend only on
            // the program language.
            QLocale::setDefault(cave::displayLocale(system));
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(language) + " " + system.name().toStdString() + " " + c.typed);
                GridPrintSettings before;
                before.margins = QMarginsF(10, 10, 10, 10);
                PageSetupDialog dialog(before, PrintTexts());
                dialog.show();
                // The first double spin box found is taken to be the top margin.
                auto* top = dialog.findChildren<QDoubleSpinBox*>().value(0);
                ASSERT_NE(top, nullptr);
                top->setFocus();
                // Selecting all makes the typed text replace the margin of 10.
                top->selectAll();
                QTest::keyClicks(top, QString::fromUtf8(c.typed));
                // Return commits the typed text to the spin box.
                QTest::keyClick(top, Qt::Key_Return);
                const double expected = language == std::string("EN") ? c.english : c.french;
                // A negative expected value means the text was not taken, so the margin stays at
                // 10.
                EXPECT_DOUBLE_EQ(dialog.settings().margins.top(), expected < 0 ? 10 : expected);
            }
        }
    }
    // Restores the default locale and the language source for the tests that follow.
    QLocale::setDefault(QLocale::c());
    cave::setLanguageCodeSource(nullptr);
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
    // A PDF printer aimed at a folder that does not exist cannot start painting.
    refusing.setOutputFileName(cave::test::makeTempFolder() + QStringLiteral("no/such/folder/grid.pdf"));
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // Two paint requests fail, yet the key check expects sdxPrintFailed only once.
    emit pages->paintRequested(&refusing);
    emit pages->paintRequested(&refusing);
    QApplication::processEvents();
    EXPECT_EQ(cave::test::takeMessageKeys(boxes), QStringLiteral("sdxPrintFailed"));
    // Closes the preview before the test ends.
    preview.reject();
}

} // namespace
