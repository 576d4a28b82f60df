// The shipped scripted wine sheet printed through the engine's batch hook: the PDF shows
// what the template's event code changed.
#include "ReportScripting.h"

#include "MemData.h"
#include "TemplateReader.h"
#include "TestSupport.h"
#include "TqlReport.h"
#include "qsCodeModule.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

using namespace cave::report;
using cave::memdata::FieldType;
using cave::memdata::MemField;

namespace {

// The macro must expand to a string literal, since the two literals are joined at compile time.
const QString kTemplate = QStringLiteral(QS_RUNTIME_TEST_DATA "winesheet_scripted.rtm");

// Two wines of different vintages. first() puts the cursor on the first row before the report
// reads the table.
std::unique_ptr<cave::memdata::MemData> cellar()
{
    auto table = std::make_unique<cave::memdata::MemData>();
    table->setFields({MemField("VIN_IDX", FieldType::Integer), MemField("VIN_NOM", FieldType::String, 80),
                      MemField("VIN_MILLESIME", FieldType::Integer)});
    table->open();
    table->appendLoaded({QVariant(1), QVariant("Clos des Ormes"), QVariant(2010)});
    table->appendLoaded({QVariant(2), QVariant("Côte Fèvre"), QVariant(2021)});
    table->endLoad();
    table->first();
    return table;
}

// Only `temp` is set. With no data folder the code's own folder is "", so the scripts run with
// just their temporary folder.
cave::scriptrt::ScriptFolders folders()
{
    cave::scriptrt::ScriptFolders f;
    f.temp = cave::test::makeTempFolder("scripts");
    return f;
}

} // namespace

TEST(ScriptedWineSheet, PrintsWhatItsEventCodeChanged)
{
    // The report keeps only a raw pointer to the table. Declaring the table first means it is
    // destroyed after the report.
    auto table = cellar();
    TqlReport report;
    report.addPipeline("Cave", table.get());
    report.loadTemplate(kTemplate);
    // The library name becomes the stem of the batch files: the first Print writes
    // rep_winesheet_scripted-1.pdf and the second writes -2.pdf.
    report.setLibraryName("rep_winesheet_scripted");
    const auto status = cave::scriptrt::attachCodeModule(report, folders());
    ASSERT_TRUE(status.ok) << status.message.toStdString();
    EXPECT_EQ(status.warnings, QStringList());

    const QString out = cave::test::makeTempFolder("batch");
    // The environment variable sends Print's output to `out`. It is unset right after the two
    // prints so later tests in the process don't write there.
    qputenv("CORKHAVEN_REPORT_OUTPUT", out.toLocal8Bit());
    report.Print();
    // Both PDFs must show "Bottle no. 1" and "Bottle no. 2" but not "Bottle no. 3". A counter kept
    // across runs would print 3 and 4 the second time, so this checks that each run restarts its
    // globals.
    report.Print(); // a second run starts its globals afresh
    qunsetenv("CORKHAVEN_REPORT_OUTPUT");

    for (const char* name : {"rep_winesheet_scripted-1.pdf", "rep_winesheet_scripted-2.pdf"}) {
        const QString text = cave::test::pdfText(out + '/' + name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(text.contains("Wine sheet - scripted")) << text.toStdString();
        EXPECT_TRUE(text.contains("Bottle no. 1"));
        EXPECT_TRUE(text.contains("Bottle no. 2"));
        EXPECT_FALSE(text.contains("Bottle no. 3"));
        EXPECT_TRUE(text.contains("Ready to drink"));
        EXPECT_TRUE(text.contains("Keep in the cellar"));
        EXPECT_TRUE(text.contains("Côte Fèvre"));
    }
    // The first wine's name printed bold, the second not (the band's code set the font).
    QFile model(out + "/rep_winesheet_scripted-1.json");
    // The JSON model sits next to the first PDF and holds each printed item with its name, text
    // and font.
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    QStringList boldNames;
    // std::function lets the lambda call itself. Any object named WineName adds its text with "+"
    // when bold and "-" otherwise, at any depth.
    std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& v) {
        if (v.isArray()) {
            for (const QJsonValue& x : v.toArray())
                walk(x);
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            if (o.value("name").toString() == "WineName")
                boldNames << o.value("text").toString() +
                                 (o.value("font").toObject().value("bold").toBool() ? "+" : "-");
            for (const QJsonValue& x : o)
                walk(x);
        }
    };
    walk(QJsonDocument::fromJson(model.readAll()).object());
    // The order follows the model's order, so the first wine must be the bold one.
    EXPECT_EQ(boldNames.join("|").toStdString(), "Clos des Ormes+|Côte Fèvre-");
}

// Reading the stored stream and writing it back must give identical bytes.
TEST(ScriptedWineSheet, StreamReadsAndWritesBackByteForByte)
{
    TqlReport report;
    auto table = cellar();
    report.addPipeline("Cave", table.get());
    report.loadTemplate(kTemplate);
    // The stream comes back as raw bytes, not base 64, which is why the other tests join raw bytes
    // and encode the result themselves.
    const QByteArray stored = cave::scriptrt::storedProgramStream(report);
    ASSERT_FALSE(stored.isEmpty());
    cave::qs::TqsCodeModule module;
    QString error;
    ASSERT_TRUE(module.readProgramStream(stored, &error)) << error.toStdString();
    EXPECT_EQ(module.programStream(), stored);
}

TEST(ScriptedWineSheet, EntriesSkippedWhileReadingAreWarned)
{
    auto table = cellar();
    TqlReport report;
    report.addPipeline("Cave", table.get());
    report.loadTemplate(kTemplate);
    // An entry of a class the engine does not know, before the template's own programs.
    const QByteArray foreign("\x01\x06\x09TqsMacros\x04Size\x03\x10\x27\x00", 21);
    report.setCodeModule(
        {{"ProgramStream", QString::fromLatin1((foreign + cave::scriptrt::storedProgramStream(report)).toBase64())}});
    const auto status = cave::scriptrt::attachCodeModule(report, folders());
    ASSERT_TRUE(status.ok) << status.message.toStdString();
    // An unknown entry is skipped with a warning; attaching still succeeds.
    EXPECT_EQ(status.warnings, QStringList{"Unknown program class TqsMacros skipped"});
}

namespace {

// The wine sheet with `handler` as the code of SheetTitle's text.
QString titleCode(const QByteArray& body, const QByteArray& before = {})
{
    // A module holding only SheetTitle's OnGetText handler, with `before` put ahead of its stream.
    cave::qs::TqsCodeModule module;
    module.CreateEventHandler("SheetTitle", "OnGetText")
        ->SetSource("procedure SheetTitleOnGetText(var Text: String);\r\nbegin\r\n" + body + "\r\nend;");
    // Base 64 is plain ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1((before + module.programStream()).toBase64());
}

} // namespace

// The time a message box of the code waits for the user is not code time: a box left open past
// the time limit lets the print go on; code that runs past it still ends the print.
TEST(ScriptedWineSheet, AMessageBoxLeftOpenDoesNotCountAsCodeTime)
{
    struct Case {
        const char* name;
        QByteArray body;
        QString error; // "" when the print goes on
    };
    // Both cases share a 1000 ms limit and a box that blocks for 1500 ms. The first passes only if
    // box time is left out; the second loops until the limit ends it.
    const Case cases[] = {
        {"a box open for 1.5 s", "  ShowMessage('wait');\r\n  Text := 'answered';", ""},
        {"code running for ever", "  ShowMessage('wait');\r\n  while True do\r\n    Text := 'x';",
         "Time limit reached: the code ran for more than 1 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = cellar();
        TqlReport report;
        report.addPipeline("Cave", table.get());
        report.loadTemplate(kTemplate);
        report.setCodeModule({{"ProgramStream", titleCode(c.body)}});
        int shown = 0;
        cave::scriptrt::ScriptRun run;
        // The error text states the limit in whole seconds, so 1000 ms reads as "1 seconds".
        run.maxMilliseconds = 1000;
        run.showMessage = [&shown](const QString&, bool) {
            ++shown;
            QThread::msleep(1500);
            return true;
        };
        const auto status = cave::scriptrt::attachCodeModule(report, folders(), run);
        ASSERT_TRUE(status.ok) << status.message.toStdString();
        try {
            // A run error surfaces as an exception from generate(). The check uses endsWith
            // because the message carries a prefix before the reason.
            const QStringList texts = report.generate().texts();
            EXPECT_TRUE(c.error.isEmpty());
            EXPECT_TRUE(texts.contains("answered")) << texts.join(" | ").toStdString();
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(c.error)) << e.what();
        }
        // The endless loop never calls ShowMessage again, so both cases show exactly one box.
        EXPECT_EQ(shown, 1);
    }
}

// A stream of many entries the engine skips: each warning is kept a few times, then counted.
TEST(ScriptedWineSheet, RepeatedWarningsAreKeptAFewTimesThenCounted)
{
    // With 10000 copies of the entry, only AttachStatus::maxRepeats (3) copies of its warning are
    // kept. The last line counts the other 10000 - 3 = 9997.
    const QByteArray foreign("\x01\x06\x09TqsMacros\x04Size\x03\x10\x27\x00", 21);
    QByteArray entries;
    for (int i = 0; i < 10000; ++i)
        entries += foreign;
    auto table = cellar();
    TqlReport report;
    report.addPipeline("Cave", table.get());
    report.loadTemplate(kTemplate);
    report.setCodeModule({{"ProgramStream", titleCode("  Text := 'title';", entries)}});
    const auto status = cave::scriptrt::attachCodeModule(report, folders());
    ASSERT_TRUE(status.ok) << status.message.toStdString();
    const QString skipped = "Unknown program class TqsMacros skipped";
    EXPECT_EQ(status.warnings, (QStringList{skipped, skipped, skipped, "9997 further warnings not shown"}));
}
