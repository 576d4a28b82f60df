// The PDF file of a report: named after its title, offered by the print
// dialog when no printer is installed and by Save as PDF, never replaced
// without a question, and kept whole when writing the new one fails.
#include "FileSizeLimit.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "ReportTestKit.h"
#include "ReportWaitWindow.h"
#include "TestSupport.h"
#include "UserSteps.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace cave::report;
using namespace cave::report::test;
using namespace cave::test;

namespace {

QString documents()
{
    return QDir::homePath() + QStringLiteral("/Documents");
}

std::unique_ptr<TqlReport> titledReport(const QString& title)
{
    // The template's name, rep_cellarlog, is the last fallback for the file name. Its label
    // caption, "Cuvée Zéphyr", is the text the tests look for in the written PDF.
    auto report = makeReport();
    EXPECT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {
        "name": "rep_cellarlog", "paper": {"width": 100, "height": 60},
        "bands": [{"kind": "title", "height": 10, "items": [{"kind": "label", "name": "T", "caption": "Cuvée Zéphyr",
                   "width": 80}]}]}})"),
              QString());
    report->setTitle(title);
    // The default caption is the middle fallback for the file name, used when the title is empty.
    report->setPreviewCaption(QStringLiteral("Corkhaven"));
    return report;
}

// Print dialog steps: check the offered file, then press Print or Cancel.
std::function<bool()> printDialog(const QString& expectedFile, QDialogButtonBox::ButtonRole role)
{
    // Returns false while no print dialog is facing. Once the dialog is there, it checks the
    // offered file, presses the button of the given role and returns true.
    return [expectedFile, role] {
        auto* dialog = facing<QPrintDialog>();
        if (!dialog)
            return false;
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        // A single expectation covers both a missing field and wrong text, and prints whichever
        // one was found.
        EXPECT_TRUE(file && file->text() == expectedFile) << (file ? file->text().toStdString() : "no file field");
        press(dialogButton(dialog, role));
        return true;
    };
}

} // namespace

TEST(ReportFiles, ThePdfFileIsNamedAfterTheReportsTitle)
{
    QDir().mkpath(documents());
    struct Case {
        const char* title;
        const char* caption;
        const char* expected;
    };
    // Whitespace is trimmed and collapsed ("  Vins à boire\n en 2025 " becomes "Vins à boire en
    // 2025"). Each '/', ':' and '*' becomes '-' ("Achats 01/02: *tout*" becomes "Achats 01-02-
    // -tout-"). Leading dots are dropped, so the file is not hidden. An empty title falls back to
    // the caption, then to the report's name.
    const Case cases[] = {
        {"Livre de cave", "Corkhaven", "Livre de cave.pdf"},
        {"  Vins à boire\n en 2025 ", "Corkhaven", "Vins à boire en 2025.pdf"},
        {"Achats 01/02: *tout*", "Corkhaven", "Achats 01-02- -tout-.pdf"},
        {"..cachée", "Corkhaven", "cachée.pdf"},
        {"", "Corkhaven", "Corkhaven.pdf"},
        {"", "", "rep_cellarlog.pdf"},
        {"/", "", "-.pdf"},
    };
    for (const Case& c : cases) {
        auto report = titledReport(QString::fromUtf8(c.title));
        report->setPreviewCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(ReportOutput::suggestedPdfPath(*report),
                  documents() + QLatin1Char('/') + QString::fromUtf8(c.expected))
            << c.title;
    }
    // With the Documents folder gone, the suggestion falls back to the home folder.
    QDir(documents()).removeRecursively();
    EXPECT_EQ(ReportOutput::suggestedPdfPath(*titledReport(QStringLiteral("Livre de cave"))),
              QDir::homePath() + QStringLiteral("/Livre de cave.pdf"))
        << "no documents folder: the home folder";
}

TEST(ReportFiles, PrintingWithNoPrinterWritesTheTitledPdfAndAsksBeforeReplacingIt)
{
    // A print dialog offers a file only when no printer is installed, so the test cannot run on a
    // machine that has one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    QDir().mkpath(documents());
    auto report = titledReport(QStringLiteral("Livre de cave"));
    const ReportDocument doc = report->generate();
    ReportPreview preview(*report, doc);
    const QString file = documents() + QStringLiteral("/Livre de cave.pdf");
    const auto print = [&] { preview.action(ReportText::Print)->trigger(); };

    // The first print has no file to replace, so accepting the dialog writes the PDF straight
    // away.
    withUser(print, {printDialog(file, QDialogButtonBox::AcceptRole)});
    EXPECT_TRUE(cave::test::pdfText(file).contains(QStringLiteral("Cuvée Zéphyr")));

    ASSERT_TRUE(cave::test::writeFile(file, "the collector's own file"));
    QString question;
    // Answering No to the replace question brings the print dialog back, and the test then cancels
    // it. The question's text is captured to check that it names the file.
    withUser(print, {printDialog(file, QDialogButtonBox::AcceptRole), answer(QMessageBox::No, &question),
                     printDialog(file, QDialogButtonBox::RejectRole)});
    EXPECT_TRUE(question.contains(file)) << question.toStdString();
    EXPECT_EQ(cave::test::readFile(file), QByteArray("the collector's own file"));

    withUser(print, {printDialog(file, QDialogButtonBox::AcceptRole), answer(QMessageBox::Yes)});
    EXPECT_TRUE(cave::test::readFile(file).startsWith("%PDF"));
}

TEST(ReportFiles, AFailedPrintToFileKeepsTheOldFileAndSaysSo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    QDir().mkpath(documents());
    auto report = titledReport(QStringLiteral("Journal des sorties"));
    const ReportDocument doc = report->generate();
    ReportPreview preview(*report, doc);
    const QString file = documents() + QStringLiteral("/Journal des sorties.pdf");
    // The old file is written before the limit is set, so its 4 bytes fit.
    ASSERT_TRUE(cave::test::writeFile(file, "kept"));
    // The file system refuses files of more than a few bytes.
    cave::test::FileSizeLimit limit(16);
    QString warning;
    withUser(
        [&] { preview.action(ReportText::Print)->trigger(); },
        {printDialog(file, QDialogButtonBox::AcceptRole), answer(QMessageBox::Yes), answer(QMessageBox::Ok, &warning)});
    limit.release();
    // The warning begins with the English PrintFailed text, and the system's reason may follow it.
    EXPECT_TRUE(warning.startsWith(reportText(ReportLanguage::English, ReportText::PrintFailed)))
        << warning.toStdString();
    EXPECT_EQ(cave::test::readFile(file), QByteArray("kept"));
}

TEST(ReportFiles, SaveAsPdfOffersTheSameFileAndAsksBeforeReplacingIt)
{
    QDir().mkpath(documents());
    auto report = titledReport(QStringLiteral("Livre de cave"));
    const ReportDocument doc = report->generate();
    ReportPreview preview(*report, doc);
    const QString file = documents() + QStringLiteral("/Livre de cave.pdf");
    ASSERT_TRUE(cave::test::writeFile(file, "the collector's own file"));
    // Builds a step that waits for a file dialog, checks that it preselects the same file Print
    // would use, then saves or cancels. `file` is captured by reference and outlives every step.
    const auto fileDialog = [&](bool save) {
        return [&file, save] {
            auto* dialog = facing<QFileDialog>();
            if (!dialog)
                return false;
            EXPECT_EQ(dialog->selectedFiles().value(0), file);
            press(dialogButton(dialog, save ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole));
            return true;
        };
    };
    QString question;
    withUser([&] { preview.action(ReportText::SaveAsPdf)->trigger(); },
             {fileDialog(true), answer(QMessageBox::No, &question), fileDialog(false)});
    EXPECT_TRUE(question.contains(QStringLiteral("Livre de cave.pdf"))) << question.toStdString();
    EXPECT_EQ(cave::test::readFile(file), QByteArray("the collector's own file"));

    withUser([&] { preview.action(ReportText::SaveAsPdf)->trigger(); }, {fileDialog(true), answer(QMessageBox::Yes)});
    EXPECT_TRUE(cave::test::pdfText(file).contains(QStringLiteral("Cuvée Zéphyr")));
}

// Save as PDF with the names a user types, against an existing file of the
// name each leads to: the question names that file, No keeps it, Yes
// replaces it, and no file without the suffix appears.
TEST(ReportFiles, SaveAsPdfAsksAboutTheFileTheTypedNameLeadsTo)
{
    auto report = titledReport(QStringLiteral("Journal des achats"));
    const ReportDocument doc = report->generate();
    ReportPreview preview(*report, doc);
    const auto save = [&] { preview.action(ReportText::SaveAsPdf)->trigger(); };
    for (const auto& c : cave::test::kTypedPdfNames) {
        SCOPED_TRACE(c.typed);
        // A fresh folder per case lets the final listing see only the file this case wrote.
        const QString folder = cave::test::makeTempFolder();
        const QString typed = QString::fromUtf8(c.typed);
        const QString file = folder + QLatin1Char('/') + QString::fromUtf8(c.written);
        ASSERT_TRUE(cave::test::writeFile(file, "the collector's own file"));
        QString question;
        // Refusing means typing the name and answering No to the question that follows. Whether
        // the file dialog itself stays open afterwards depends on the case's dialogAsks.
        std::vector<std::function<bool()>> refuse = {typeFileName(folder, typed), answer(QMessageBox::No, &question)};
        if (c.dialogAsks)
            refuse.push_back(cancelFileDialog()); // the dialog stays open for another name
        withUser(save, refuse);
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.written))) << question.toStdString();
        EXPECT_EQ(cave::test::readFile(file), QByteArray("the collector's own file"));

        withUser(save, {typeFileName(folder, typed), answer(QMessageBox::Yes)});
        EXPECT_TRUE(cave::test::pdfText(file).contains(QStringLiteral("Cuvée Zéphyr")));
        // Exactly one file remains, under the written name, so no copy without the suffix was
        // created.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QString::fromUtf8(c.written)});
    }
}

// Save as PDF of a long document: the wait window shows with the pages
// written so far, and Cancel stops the writing: no file is left behind and
// the older file of that name stays whole. Without Cancel the same save
// writes every page.
TEST(ReportFiles, ALongSaveAsPdfShowsItsProgressAndCancelKeepsTheOlderFile)
{
    QDir().mkpath(documents());
    auto report = titledReport(QStringLiteral("Livre de cave"));
    const ReportDocument one = report->generate();
    ReportDocument doc = one;
    // 19,999 copies of the first page give 20,000 pages, enough for the wait window to show during
    // the save.
    for (int i = 1; i < 20000; ++i)
        doc.pages.push_back(*one.pages.begin());
    ReportPreview preview(*report, doc);
    const QString file = documents() + QStringLiteral("/Livre de cave.pdf");
    ASSERT_TRUE(cave::test::writeFile(file, "the collector's own file"));
    QString progress;
    const auto cancelWhenShown = [&progress] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<ReportWaitWindow*>(w);
            // The step waits for a visible wait window whose bar already shows some progress, so
            // Cancel is pressed in the middle of the writing.
            if (wait && wait->isVisible() && wait->bar()->value() > 0) {
                progress = wait->progressText();
                press(wait->cancelButton());
                return true;
            }
        }
        return false;
    };
    withUser([&] { EXPECT_FALSE(preview.saveAsPdf(file)); }, {cancelWhenShown});
    // The captured progress text ends with the total page count.
    EXPECT_TRUE(progress.endsWith(QStringLiteral(" of 20000"))) << progress.toStdString();
    EXPECT_EQ(cave::test::readFile(file), QByteArray("the collector's own file"));
    // Hidden files are listed too, so a half-written temporary file left behind would show up
    // here.
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Livre de cave.pdf")});

    // The same save, run to the end with no step, writes every page.
    EXPECT_TRUE(preview.saveAsPdf(file));
    EXPECT_TRUE(cave::test::pdfText(file).contains(QStringLiteral("Cuvée Zéphyr")));
}
