// Output that leaves the engine: PDF text read back with pdftotext, a Code 39
// bar code read back with zbarimg, the batch hook's files.
#include "ReportTestKit.h"

#include "FullDisk.h"
#include "ModalDriver.h"
#include "PdfExport.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "Termination.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace cave::report;
using namespace cave::report::test;
using cave::memdata::FieldType;
using cave::memdata::MemField;

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // If the program does not start or runs longer than 60 seconds, a marker text is returned that
    // no expectation will match. Only standard output is returned.
    if (!p.waitForFinished(60000))
        return QStringLiteral("(%1 did not finish)").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::unique_ptr<TqlReport> labelReport(cave::memdata::MemData& cave)
{
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), &cave);
    // The handler is attached only to the bar code's onPrint event, so its sender is a TqlBarCode.
    // VIN_IDX is left-padded with zeros to 6 digits: 42 becomes "000042" and 7 becomes "000007".
    report->handlers().add(QStringLiteral("BarCodePrint"), [&cave](ReportEvent& e) {
        // `cave` is captured by reference, so the table must outlive the report.
        static_cast<TqlBarCode&>(e.sender).SetData(
            cave.asString(QStringLiteral("VIN_IDX")).rightJustified(6, QLatin1Char('0')));
    });
    const QString errors = loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {
        "name": "labels", "pipeline": "Cave", "handlers": ["BarCodePrint"],
        "bands": [{"kind": "detail", "height": 30, "items": [
          {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "width": 80, "font": {"size": 12}},
          {"kind": "barCode", "name": "qlBarCode1", "top": 8, "width": 70, "height": 18, "events": {"onPrint": "BarCodePrint"}}]}]}})");
    EXPECT_EQ(errors, QString());
    return report;
}

} // namespace

TEST(ReportOutput, PdfTextAndCode39ReadBack)
{
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          {{42, "Château Fèvre & Fils"}});
    auto report = labelReport(*cave);
    const ReportDocument doc = report->generate();
    const QString folder = cave::test::makeTempFolder(QStringLiteral("pdf"));
    const QString pdf = folder + QStringLiteral("/labels.pdf");
    QString error;
    ASSERT_TRUE(writePdf(doc, pdf, &error)) << error.toStdString();

    EXPECT_TRUE(
        run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Château Fèvre & Fils")));
    // The PDF is rendered at 300 dpi to page*.png files in the same folder, one file per page.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, folder + QStringLiteral("/page")});
    const QStringList pngs = QDir(folder).entryList({QStringLiteral("page*.png")});
    ASSERT_EQ(pngs.size(), 1);
    // --raw and -q leave only the decoded data. The trailing newline is trimmed off.
    EXPECT_EQ(run(QStringLiteral("zbarimg"),
                  {QStringLiteral("--raw"), QStringLiteral("-q"), folder + QLatin1Char('/') + pngs[0]})
                  .trimmed(),
              QStringLiteral("000042"));
}

TEST(ReportOutput, BatchHookWritesNumberedPdfAndPageModel)
{
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          {{7, "Domaine Beta"}});
    auto report = labelReport(*cave);
    report->setLibraryName(QStringLiteral("rep_labels"));
    const QString folder = cave::test::makeTempFolder(QStringLiteral("batch"));
    // With this variable set, Print writes its output into the folder. Each run gets the next
    // number after the library name.
    qputenv("CORKHAVEN_REPORT_OUTPUT", folder.toLocal8Bit());
    report->Print();
    report->Print();
    qunsetenv("CORKHAVEN_REPORT_OUTPUT");
    for (const char* name : {"rep_labels-1.pdf", "rep_labels-1.json", "rep_labels-2.pdf", "rep_labels-2.json"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) << name;
    QFile json(folder + QStringLiteral("/rep_labels-2.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject model = QJsonDocument::fromJson(json.readAll()).object();
    EXPECT_EQ(model.value(QStringLiteral("format")).toString(), QStringLiteral("corkhaven-page-model"));
    EXPECT_EQ(model.value(QStringLiteral("pageCount")).toInt(), 1);
    // The page model is compared as indented JSON text, so the bar code's data must appear as
    // `"data": "000007"`.
    EXPECT_TRUE(QString::fromUtf8(QJsonDocument(model).toJson()).contains(QStringLiteral("\"data\": \"000007\"")));
    // Written page by page, it reads as the whole model does.
    EXPECT_EQ(model, report->generate().toJson().object());
}

// A full disk, and a disk with a few kilobytes free (which takes the first
// part of the PDF): the PDF written before stays whole, the preview's "save
// as PDF" tells the user the system's reason, and the batch output fails
// instead of leaving a truncated file.
TEST(ReportOutput, FullDiskKeepsTheOldPdfAndSaysWhy)
{
    cave::test::FullDisk disk(cave::test::makeTempFolder(QStringLiteral("pdfdisk")));
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          {{7, "Domaine Beta"}});
    auto report = labelReport(*cave);
    report->setLibraryName(QStringLiteral("rep_labels"));
    const ReportDocument doc = report->generate();
    // The disk path is joined directly to the name, so it already ends with a separator.
    const QString pdf = disk.path() + QStringLiteral("labels.pdf");
    // The expected reason is the system's own text for ENOSPC.
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // With 0 KiB free, nothing can be written. With 8 KiB free, the first part of the PDF fits and
    // the rest does not.
    for (const int freeKilobytes : {0, 8}) {
        SCOPED_TRACE(freeKilobytes);
        // Space is freed so the old PDF can be written, then the disk is filled to leave the given
        // kilobytes free.
        disk.release();
        ASSERT_TRUE(cave::test::writeFile(pdf, "%PDF old"));
        disk.fill(freeKilobytes);

        QString error;
        EXPECT_FALSE(writePdf(doc, pdf, &error));
        EXPECT_TRUE(error.contains(noSpace)) << error.toStdString();

        ReportPreview preview(*report, doc);
        QString told;
        // Every modal window is closed as it appears. A message box's text is kept first.
        const cave::test::ModalDriver driver([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                told = box->text();
            modal->close();
        });
        EXPECT_FALSE(preview.saveAsPdf(pdf));
        EXPECT_TRUE(told.contains(noSpace)) << told.toStdString();

        qputenv("CORKHAVEN_REPORT_OUTPUT", disk.path().toLocal8Bit());
        try {
            report->Print();
            ADD_FAILURE() << "the batch output was written";
        } catch (const ReportError& failed) {
            EXPECT_TRUE(QString::fromUtf8(failed.what()).contains(noSpace)) << failed.what();
        }
        qunsetenv("CORKHAVEN_REPORT_OUTPUT");
        EXPECT_EQ(cave::test::readFile(pdf), QByteArray("%PDF old"));
        // Only the filler and the old PDF remain, even counting hidden files, so nothing partial
        // is left behind.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("filler"), QStringLiteral("labels.pdf")}));
    }
}

// A termination signal that comes while a report is generated (its progress
// lets the event loop run): the generation stops at the next record, nothing
// half-made is shown or written.
TEST(ReportOutput, GenerationStopsWhenTheProgramIsAskedToEnd)
{
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          {{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}});
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    int printed = 0;
    report->handlers().add(QStringLiteral("Printed"), [&](ReportEvent&) {
        // The request is made while the second record prints, so the third record must never
        // print.
        if (++printed == 2)
            cave::requestTermination(); // what the signal's event does
    });
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {
        "name": "list", "pipeline": "Cave", "handlers": ["Printed"],
        "bands": [{"kind": "detail", "height": 10, "items": [
          {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "width": 80,
           "events": {"onPrint": "Printed"}}]}]}})"),
              QString());
    const QString folder = cave::test::makeTempFolder(QStringLiteral("stopped"));
    qputenv("CORKHAVEN_REPORT_OUTPUT", folder.toLocal8Bit());
    // Print reports the stop by throwing ReportError.
    EXPECT_THROW(report->Print(), ReportError);
    qunsetenv("CORKHAVEN_REPORT_OUTPUT");
    // The request is cleared so that later tests can generate reports.
    cave::clearTerminationRequest();
    EXPECT_EQ(printed, 2);
    // The stopped batch run left no PDF and no page model in the folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}
