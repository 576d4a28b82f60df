// Sub-reports with code of their own: printed through the engine, their objects found by
// the lookup rule, their compile errors named after the sub-report, their streams kept.
#include "ReportScripting.h"

#include "MemData.h"
#include "TestSupport.h"
#include "TqlReport.h"
#include "qsCodeModule.h"

#include <gtest/gtest.h>

using namespace cave::report;
using cave::memdata::FieldType;
using cave::memdata::MemField;
using cave::qs::TqsCodeModule;

namespace {

// The layout has a main report, a SubNotes sub-report with a nested SubInner, and a SubHidden
// sub-report, each with code.
const QString kTemplate = QStringLiteral(QS_RUNTIME_TEST_DATA "subreport_scripted.rtm");

// Two wines with one note each, loaded into the fixture's layout.
struct Fixture {
    // The tables are declared before the report, so they are destroyed after it.
    cave::memdata::MemData cave;
    cave::memdata::MemData notes;
    TqlReport report;

    // The single note prints once for each of the two wines, which gives the two "Soft tannins"
    // lines.
    Fixture()
    {
        cave.setFields({MemField("VIN_NOM", FieldType::String, 80)});
        cave.open();
        cave.appendLoaded({QVariant("Clos des Ormes")});
        cave.appendLoaded({QVariant("Côte Fèvre")});
        cave.endLoad();
        notes.setFields({MemField("NOTE", FieldType::String, 80)});
        notes.open();
        notes.appendLoaded({QVariant("Soft tannins")});
        notes.endLoad();
        report.addPipeline("Cave", &cave);
        report.addPipeline("Notes", &notes);
        report.loadTemplate(kTemplate);
        report.setLibraryName("subreport_scripted");
    }

    // Returns the child report of the sub-report component with that name in the loaded layout.
    TqlChildReport& child(const char* name) { return report.find<TqlSubReport>(name)->report(); }

    // Each attach gets a new temporary folder, and only `temp` is set.
    cave::scriptrt::AttachStatus attach()
    {
        cave::scriptrt::ScriptFolders folders;
        folders.temp = cave::test::makeTempFolder("scripts");
        return cave::scriptrt::attachCodeModule(report, folders);
    }
};

// SubNotes' code: its global var program and the note's OnGetText handler.
QString subNotesStream(const QByteArray& handlerBody)
{
    TqsCodeModule module;
    // The global var program declares NotesSeen, which the handler bodies of the cases may use.
    auto* vars = new cave::qs::TqsVarProgram;
    vars->SetSource("procedure GlobalVars;\r\nvar\r\n  NotesSeen: Integer;\r\nbegin\r\nend;");
    module.AddProgram(vars);
    module.CreateEventHandler("NoteText", "OnGetText")
        ->SetSource("procedure NoteTextOnGetText(var Text: String);\r\nbegin\r\n" + handlerBody + "\r\nend;");
    return QString::fromLatin1(module.programStream().toBase64());
}

} // namespace

TEST(SubReportScripting, PrintsWhatTheSubReportsCodeChanged)
{
    Fixture f;
    const auto status = f.attach();
    ASSERT_TRUE(status.ok) << status.message.toStdString();
    EXPECT_EQ(status.warnings, QStringList());

    const QString out = cave::test::makeTempFolder("batch");
    qputenv("CORKHAVEN_REPORT_OUTPUT", out.toLocal8Bit());
    f.report.Print();
    // The note numbers must be 101 and 102 again in the second PDF, which shows every module's
    // globals restart on each run.
    f.report.Print(); // a second run starts every module's globals afresh
    qunsetenv("CORKHAVEN_REPORT_OUTPUT");

    for (const char* name : {"subreport_scripted-1.pdf", "subreport_scripted-2.pdf"}) {
        const QString text = cave::test::pdfText(out + '/' + name).simplified();
        SCOPED_TRACE(name);
        // The note's handler reads the main module's globals and counts in its own, which its
        // global create program set.
        EXPECT_TRUE(text.contains("From the cellar: Soft tannins (wine 1, note 101)")) << text.toStdString();
        EXPECT_TRUE(text.contains("From the cellar: Soft tannins (wine 2, note 102)"));
        // The nested sub-report's handler reads its parent sub-report's global.
        EXPECT_TRUE(text.contains("Inner sees note 101 of From the cellar"));
        EXPECT_TRUE(text.contains("Inner sees note 102 of From the cellar"));
        // The note's handler hid the parent report's other sub-report by name.
        EXPECT_FALSE(text.contains("Hidden by"));
        EXPECT_TRUE(text.contains("Côte Fèvre"));
    }
}

TEST(SubReportScripting, ProgramsFindObjectsByTheLookupRule)
{
    struct Case {
        const char* name;
        QByteArray body;  // of NoteTextOnGetText
        QString expected; // a printed text, or the error
        bool fails;
    };
    // The program, then the line, column and reason of its first error.
    const QString notCompiled = "Could not compile program: SubNotes.NoteTextOnGetText\r\n";
    const Case cases[] = {
        {"pipelines by name", "  Text := Notes.Name + ' and ' + Cave.Name;", "Notes and Cave", false},
        {"a sub-report of its own report", "  SubInner.Visible := False;\r\n  Text := 'no inner';", "no inner", false},
        {"a sub-report of the parent report", "  SubHidden.Visible := True;\r\n  Text := 'shown';",
         "Hidden by the notes' code", false},
        {"a label of the parent report is not found", "  SheetTitle.Visible := False;",
         notCompiled + "Line 3, column 3: Undeclared identifier: 'SheetTitle'.", true},
        {"a label of another sub-report is not found", "  HiddenLabel.Visible := False;",
         notCompiled + "Line 3, column 3: Undeclared identifier: 'HiddenLabel'.", true},
        {"a syntax error", "  Text := 'a'\r\n  Text := 'b';",
         notCompiled + "Line 4, column 3: Expected: '*', '-', '+', '=', ';', '<', '>', '/', '<=', '>=', '<>', 'and', "
                       "'div', 'end', 'is', 'mod', 'not', 'or' or 'until', but found 'Text' instead.",
         true},
    };
    // Each case gets a new fixture, since a case changes the layout's visibility and code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Only SubNotes' stored stream is replaced; the main report and SubInner keep the
        // template's code.
        f.child("SubNotes").setCodeModule({{"ProgramStream", subNotesStream(c.body)}});
        const auto status = f.attach();
        // Attaching succeeds even for programs that don't compile. The compile error comes out of
        // generate() as an exception.
        ASSERT_TRUE(status.ok) << status.message.toStdString();
        try {
            const QStringList texts = f.report.generate().texts();
            EXPECT_FALSE(c.fails);
            EXPECT_TRUE(texts.contains(c.expected)) << texts.join(" | ").toStdString();
            // Hiding SubInner must also drop the text its own handler prints.
            if (c.body.contains("SubInner")) {
                EXPECT_FALSE(texts.join(" ").contains("Inner sees"));
            }
        } catch (const std::exception& e) {
            EXPECT_TRUE(c.fails);
            EXPECT_EQ(QString::fromUtf8(e.what()).toStdString(), c.expected.toStdString());
        }
    }
}

// All three levels with code: the main report, SubNotes and the nested SubInner.
TEST(SubReportScripting, StreamsReadBackByteForByte)
{
    Fixture f;
    for (const TqlCustomReport* r :
         {static_cast<TqlCustomReport*>(&f.report), static_cast<TqlCustomReport*>(&f.child("SubNotes")),
          static_cast<TqlCustomReport*>(&f.child("SubInner"))}) {
        const QByteArray stored = cave::scriptrt::storedProgramStream(*r);
        ASSERT_FALSE(stored.isEmpty());
        TqsCodeModule module;
        QString error;
        ASSERT_TRUE(module.readProgramStream(stored, &error)) << error.toStdString();
        EXPECT_EQ(module.programStream(), stored);
    }
}

TEST(SubReportScripting, AnUnreadableStreamNamesItsSubReport)
{
    Fixture f;
    // An unreadable stream in the nested sub-report makes the whole attach fail, and the message
    // starts with that sub-report's name.
    f.child("SubInner")
        .setCodeModule({{"ProgramStream", QString::fromLatin1(QByteArray("\x01\x06\x03TqX").toBase64())}});
    const auto status = f.attach();
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.startsWith("SubInner: ")) << status.message.toStdString();
}
