// Code modules and event handlers: declarations and shells, firing, rename and removal,
// the stream, and the compile and run errors of a print run.
#include "qsCodeModule.h"
#include "qsErrors.h"
#include "qsRtti.h"
#include "qsScriptFile.h"

#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace cave::qs;

namespace {

// A component with a Text event (var Text), a Result event and a Fire method that raises its
// own Text event again (re-entry) or removes itself.
struct Widget : TqsOwnedObject {
    // The class name under which the fixture's lookup adds the label to the object table, and
    // under which the registry finds WidgetRTTI.
    QByteArray className() const override { return QByteArrayLiteral("TWidget"); }
    // The component name that the module's handlers are keyed by. Tests change it to rename the
    // label, or to leave a handler with no object to bind to.
    QByteArray name;
    // The module whose handlers the bridge looks up when Fire or Vanish runs. The fixture sets it.
    TqsCodeModule* module = nullptr;
    // Counts only the re-fired OnText events that fireEvent reported as run. A refused re-entry
    // leaves it unchanged.
    int fired = 0;
};

// Bridge for TWidget: two events, their parameter records and two methods. Both methods run on the
// Widget behind the object reference.
class WidgetRTTI : public TqsTComponentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TWidget"); }
    void GetEventList(QList<QByteArray>& names) const override
    {
        names << "OnText"
              << "OnCheck";
    }
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override
    {
        // Built once. OnText takes one var String, which gives the "var Text: String" declaration.
        // OnCheck takes a TObject Sender and has a Boolean result, which turns its handler into a
        // function.
        static const QList<TqsPropRec> records{
            qsEventRec("OnText", 3, {qsVarParam("Text", dtString)}),
            qsEventRec("OnCheck", 4, {qsParam("Sender", dtObject, "TObject"), qsResult(dtBoolean)}),
            qsMethodRec("Fire"),
            qsMethodRec("Vanish"),
        };
        return qsFindPropRec(records, name, rec);
    }
    // Only Vanish is tested by name. Any other method name, Fire included, re-fires the label's
    // OnText with "again".
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool, TqsMethodParams&) const override
    {
        auto* w = o.as<Widget>();
        if (qsSameName(name, "Vanish")) {
            // Tells the module that the component is gone while its OnText handler may still be
            // running.
            w->module->componentRemoved(w->name);
            return true;
        }
        // The local buffer's address goes into params, so it has to live until fireEvent returns.
        QByteArray text = "again";
        TqsMethodParams params;
        params.add(dtString, &text);
        // Fires only when the label still has an OnText handler.
        if (TqsEventHandler* h = w->module->GetEventHandlerForComponent(w->name, "OnText"))
            w->fired += w->module->fireEvent(h, params) ? 1 : 0;
        return true;
    }
};

// One module with one widget, Label1, a lookup that resolves only the label's current name, and
// collected warnings.
struct Fixture {
    TqsCodeModule module;
    Widget label;
    Fixture()
    {
        // A function-local static, so the class and its bridge are registered only once however
        // many fixtures the tests build.
        static const bool registered = [] {
            TqsRttiRegistry::registerClass("TWidget", "TComponent");
            TqsRttiRegistry::registerBridge(std::make_unique<WidgetRTTI>());
            return true;
        }();
        (void)registered;
        label.name = "Label1";
        label.module = &module;
        // Compares against label.name at call time. After the label is renamed, the old name
        // resolves to an empty reference, which the stale-handler test relies on.
        module.objectLookup = [this](const QByteArray& name) {
            return qsSameName(name, label.name.constData())
                       ? TqsObjectTable::resolve(TqsObjectTable::add(&label, label.className()))
                       : TqsObjectRef();
        };
        module.warn = [this](const QString& text) { warnings << text; };
    }
    // Removes the table entries the lookup added for this label, because the label goes away with
    // the fixture.
    ~Fixture() { TqsObjectTable::removePointer(&label); }
    // Fires OnText with `in` as the var Text and returns whatever the handler left in that buffer.
    QByteArray fireText(const QByteArray& in)
    {
        QByteArray text = in;
        TqsMethodParams params;
        params.add(dtString, &text);
        module.fireEvent(module.GetEventHandlerForComponent(label.name, "OnText"), params);
        return text;
    }
    QStringList warnings;
};

// A new bare program with the given child type (its slot) and source, for AddProgram.
TqsProgram* program(const QByteArray& source, int childType)
{
    auto* p = new TqsProgram;
    p->setChildTypeValue(childType);
    p->SetSource(source);
    return p;
}

// The code error of the start of a print run ("" when it starts).
QString beforePrintError(TqsCodeModule& module)
{
    try {
        // A create program runs here, so both compile and run failures surface from this one call.
        // Any other exception type leaves the test.
        module.BeforePrint();
    } catch (const ECodeError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

// Creating a handler names its program from the component and the event, and builds the
// declaration from the event's parameter record. A var parameter makes the shell's body start with
// an unfinished assignment to that parameter. A record with a result makes the handler a function.
TEST(EventHandlers, DeclarationsAndShells)
{
    Fixture f;
    TqsEventHandler* text = f.module.CreateEventHandler("Label1", "OnText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ProgramName, "Label1OnText");
    EXPECT_EQ(text->GetDeclaration(), "procedure Label1OnText(var Text: String);\r\n");
    EXPECT_EQ(text->GetSource(), "procedure Label1OnText(var Text: String);\r\nbegin\r\n\r\n  Text := \r\n\r\nend;");
    TqsEventHandler* check = f.module.CreateEventHandler("Label1", "OnCheck");
    EXPECT_EQ(check->GetDeclaration(), "function Label1OnCheck(Sender: TObject):Boolean;\r\n");
    EXPECT_EQ(f.module.CreateEventHandler("Label1", "OnText"), nullptr); // one per event
}

// The handler calls Label1.Fire, which tries to fire this same OnText while it is still running.
TEST(EventHandlers, VarParametersGoBackAndReentryRunsOnce)
{
    Fixture f;
    TqsEventHandler* h = f.module.CreateEventHandler("Label1", "OnText");
    h->SetSource(
        "procedure Label1OnText(var Text: String);\r\nbegin\r\n  Label1.Fire;\r\n  Text := Text + '!';\r\nend;");
    f.module.BuildAll(true);
    // "Merlot" comes back as "Merlot!", so the var parameter is written back into the caller's
    // buffer.
    EXPECT_EQ(f.fireText("Merlot"), "Merlot!");
    EXPECT_EQ(f.label.fired, 0); // the firing from inside its own handler did not run
}

TEST(EventHandlers, RenameKeepsTheBodyAndRemovalWaitsForTheFiring)
{
    Fixture f;
    TqsEventHandler* h = f.module.CreateEventHandler("Label1", "OnText");
    h->SetSource("procedure Label1OnText(var Text: String);\r\nbegin\r\n  Text := 'x';\r\nend;");
    // The label is renamed first, so the fixture's lookup already finds "Vintage" when the module
    // is told of the rename.
    f.label.name = "Vintage";
    // Only the handler's name and header change, as the source check below shows. The body is
    // kept.
    f.module.componentRenamed("Label1", "Vintage");
    EXPECT_EQ(h->ProgramName, "VintageOnText");
    EXPECT_EQ(h->GetSource().toStdString(),
              "procedure VintageOnText(var Text: String);\r\nbegin\r\n  Text := 'x';\r\nend;");

    // Vanish removes this handler from the module in the middle of its own firing.
    h->SetSource(
        "procedure VintageOnText(var Text: String);\r\nbegin\r\n  Vintage.Vanish;\r\n  Text := 'done';\r\nend;");
    f.module.BuildAll(true);
    EXPECT_EQ(f.fireText("a"), "done"); // the handler finished its firing
    EXPECT_EQ(f.module.GetEventHandlerForComponent("Vintage", "OnText"), nullptr);
}

// Adds one program of each kind in an order different from the slots (global, destroy, create),
// then one handler, and round-trips the stream.
TEST(CodeModule, StreamKeepsTheSlotsAndTheirOrder)
{
    Fixture f;
    auto* constants = new TqsConstProgram;
    constants->SetSource("procedure Consts;\r\nconst\r\n  Limit = 3;\r\nbegin\r\nend;");
    // The const program is its own class, and it is given no child type.
    f.module.AddProgram(constants);
    f.module.AddProgram(program("procedure Later;\r\nbegin\r\nend;", child::GlobalProgram));
    f.module.AddProgram(program("procedure Done;\r\nbegin\r\nend;", child::DestroyProgram));
    f.module.AddProgram(program("procedure Start;\r\nbegin\r\nend;", child::CreateProgram));
    f.module.CreateEventHandler("Label1", "OnText");
    const QByteArray stream = f.module.programStream();

    // The copy gets the same lookup, so Label1 resolves in it as it does in the original.
    TqsCodeModule copy;
    copy.objectLookup = f.module.objectLookup;
    ASSERT_TRUE(copy.readProgramStream(stream));
    // Writing the copy reproduces the same bytes, so the slots, their order and the sources all
    // survived.
    EXPECT_EQ(copy.programStream(), stream);
    ASSERT_NE(copy.globalConstProgram(), nullptr);
    EXPECT_TRUE(copy.globalCreateProgram()->GetSource().startsWith("procedure Start;"));
    EXPECT_TRUE(copy.globalDestroyProgram()->GetSource().startsWith("procedure Done;"));
    // The one global program lands in globalPrograms and the handler in programs(). The create,
    // destroy and const programs sit in their own slots.
    ASSERT_EQ(copy.globalPrograms().size(), 1u);
    ASSERT_EQ(copy.programs().size(), 1u);
    EXPECT_EQ(copy.GetEventHandlerForComponent("Label1", "OnText"), copy.programs()[0]);
}

TEST(CodeModule, UnknownClassesAreSkippedOrReadErrors)
{
    Fixture f;
    f.module.AddProgram(program("procedure A;\r\nbegin\r\nend;", child::GlobalProgram));
    f.module.BuildAll(false);
    QByteArray stream = f.module.programStream();
    // An entry of an unknown class with a property of each common kind, before the program.
    QByteArray foreign("\x01\x06\x09TqsMacros\x04Size\x03\x10\x27\x04Tags\x01\x06\x01"
                       "a\x00\x00",
                       31);
    TqsCodeModule copy;
    // Shares the fixture's warn, so the copy's warnings land in f.warnings.
    copy.warn = f.module.warn;
    // The foreign entry comes first. The reader has to skip it completely and then read the real
    // program behind it.
    ASSERT_TRUE(copy.readProgramStream(foreign + stream));
    ASSERT_EQ(copy.globalPrograms().size(), 1u);
    EXPECT_EQ(copy.globalPrograms()[0]->ProgramName, "A");
    EXPECT_EQ(f.warnings, QStringList{"Unknown program class TqsMacros skipped"});
    // A value type the stream format does not know cannot be skipped: a read error.
    QString error;
    // The stream that follows is valid, yet the read still fails.
    EXPECT_FALSE(copy.readProgramStream(QByteArray("\x01\x06\x03TqX\x01x\x63", 10) + stream, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The "ProgramStream" of the wine sheet template the program ships.
QByteArray shippedStream()
{
    // The template file is JSON. Its "code" object holds the stream as base64 under
    // "ProgramStream".
    const QByteArray json = cave::test::readFile(cave::test::sourceFolder() +
                                                 QStringLiteral("plugins/reports/rep_winesheet/rep_winesheet.rtm"));
    const QJsonObject code = QJsonDocument::fromJson(json).object().value(QStringLiteral("code")).toObject();
    return QByteArray::fromBase64(code.value(QStringLiteral("ProgramStream")).toString().toLatin1());
}

// One stream entry: a program of class `cls` with the child type `slot`, then `extra` (more
// properties), closed.
QByteArray entry(const QByteArray& cls, int slot, const QByteArray& extra = {})
{
    // The class name follows its own size as a byte, then come ProgramName P and ChildType `slot`,
    // then `extra`, then a closing zero byte.
    return QByteArray("\x01\x06") + char(cls.size()) + cls + "\x0bProgramName\x06\x01P\x09" + "ChildType\x02" +
           char(slot) + extra + QByteArray(1, '\0');
}

TEST(CodeModule, UntrustedStreamsAreReadErrorsOrSkippedEntries)
{
    const QByteArray shipped = shippedStream();
    // A stream this long makes the cut loop below try more than a thousand cut points.
    ASSERT_GT(shipped.size(), 1000);
    TqsCodeModule reference;
    ASSERT_TRUE(reference.readProgramStream(shipped));
    // The baseline count: every case that reads must contain these programs plus its `extra`.
    const size_t programs = reference.allPrograms().size();
    // The name Deep followed by 150,000 bytes that, per the case names, each open another nested
    // list.
    const QByteArray deep = QByteArray("\x04"
                                       "Deep") +
                            QByteArray(150000, '\x01');
    // Adds 150,000 zero bytes, one closing each opened list.
    const QByteArray closed = deep + QByteArray(150000, '\0');
    const struct {
        const char* name;
        QByteArray stream;
        bool reads;
        size_t extra;        // programs read besides the shipped ones
        const char* warning; // "" for none
    } cases[] = {
        {"150,000 nested lists, closed", entry("TqsProgram", child::GlobalProgram, closed) + shipped, true, 1,
         "Unknown property Deep of TqsProgram skipped"},
        {"150,000 nested lists, never closed", entry("TqsProgram", child::GlobalProgram, deep), false, 0, ""},
        {"a plain program in the const slot", entry("TqsProgram", child::ConstProgram) + shipped, true, 0,
         "Program P of class TqsProgram does not fit slot 18: skipped"},
        {"a const program in the var slot", entry("TqsConstProgram", child::VarProgram) + shipped, true, 0,
         "Program P of class TqsConstProgram does not fit slot 17: skipped"},
        {"a var program among the global programs", entry("TqsVarProgram", child::GlobalProgram) + shipped, true, 0,
         "Program P of class TqsVarProgram does not fit slot 21: skipped"},
        {"an event handler in the create slot", entry("TqsEventHandler", child::CreateProgram) + shipped, true, 0,
         "Program P of class TqsEventHandler does not fit slot 19: skipped"},
    };
    // Each case gets a fresh module and its own warning list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList warnings;
        TqsCodeModule module;
        module.warn = [&warnings](const QString& text) { warnings << text; };
        QString error;
        EXPECT_EQ(module.readProgramStream(c.stream, &error), c.reads) << error.toStdString();
        // An empty expected warning means the case must produce no warning at all.
        EXPECT_EQ(warnings, *c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList());
        if (c.reads) { // the shipped programs after the entry are all there
            EXPECT_EQ(module.allPrograms().size(), programs + c.extra);
        }
    }
    // Cut at every byte: a read error, never a crash; only the whole stream reads.
    for (qsizetype n = 0; n < shipped.size(); ++n) {
        TqsCodeModule module;
        QString error;
        ASSERT_FALSE(module.readProgramStream(shipped.left(n), &error)) << n;
        ASSERT_FALSE(error.isEmpty()) << n;
    }
}

TEST(CodeModule, PrintRunErrors)
{
    Fixture f;
    // The sub-report name becomes the "Sub1." prefix of the program in the compile error.
    f.module.subReportName = "Sub1";
    f.module.AddProgram(program("procedure Broken;\r\nbegin\r\n  x := ;\r\nend;", child::GlobalProgram));
    EXPECT_EQ(beforePrintError(f.module).toStdString(),
              "Could not compile program: Sub1.Broken\r\nLine 3, column 3: Undeclared identifier: 'x'.");
    // A failed start leaves the module not running.
    EXPECT_FALSE(f.module.isRunning());

    // This module has no sub-report name, so the run error names just "Start".
    TqsCodeModule run;
    run.AddProgram(program("procedure Start;\r\nvar i: Integer;\r\nbegin\r\n  i := StrToInt('twelve');\r\nend;",
                           child::CreateProgram));
    try {
        run.BeforePrint();
        FAIL() << "no run error";
    } catch (const ECodeError& e) {
        EXPECT_EQ(e.message(), "Could not run program: Start\r\n'twelve' is not a valid integer value");
    }
    EXPECT_FALSE(run.isRunning());
}

// Exercises how FixupProgramReferences treats a handler whose component name no longer resolves.
TEST(CodeModule, StaleHandlersAreDroppedOrRebound)
{
    Fixture f;
    f.module.CreateEventHandler("Label1", "OnText");
    const QByteArray stream = f.module.programStream();
    QByteArray longer = stream;
    // Each replacement also raises the byte before the name to the new length: 6 to 7 for
    // "Label1x", 12 to 13 for "Label1xOnText".
    longer.replace("\x06Label1", "\x07Label1x"); // a handler named for "Label1x"
    longer.replace("\x0cLabel1OnText", "\x0dLabel1xOnText");
    TqsCodeModule copy;
    copy.objectLookup = f.module.objectLookup;
    copy.warn = f.module.warn;
    ASSERT_TRUE(copy.readProgramStream(longer));
    // Label1x resolves to nothing, and the handler is bound to Label1 with one warning naming both
    // names.
    copy.FixupProgramReferences();
    ASSERT_NE(copy.GetEventHandlerForComponent("Label1", "OnText"), nullptr);
    ASSERT_EQ(f.warnings.size(), 1);
    EXPECT_TRUE(f.warnings[0].contains("rebound from component Label1x to Label1"));

    // After this rename no name of the label resolves, so the next fixup drops the handler.
    f.label.name = "Other";
    copy.FixupProgramReferences();
    EXPECT_TRUE(copy.programs().empty());
    EXPECT_EQ(f.warnings.last(), "Unable to load OnText code for Label1, no object with this name found.");
}

TEST(CodeModule, SubReportModulesUseTheParentGlobals)
{
    Fixture f;
    // A fresh module with no programs is empty. Adding an empty sub-report module keeps it empty.
    EXPECT_TRUE(f.module.IsEmpty());
    TqsCodeModule& sub = f.module.addSubReportModule("Sub1");
    EXPECT_TRUE(f.module.IsEmpty());
    sub.AddProgram(
        program("function Six: Integer;\r\nbegin\r\n  Result := Twice(Limit);\r\nend;", child::GlobalProgram));
    // A program in the sub-report is enough to make the parent non-empty.
    EXPECT_FALSE(f.module.IsEmpty());

    auto* constants = new TqsConstProgram;
    constants->SetSource("procedure Consts;\r\nconst\r\n  Limit = 3;\r\nbegin\r\nend;");
    f.module.AddProgram(constants);
    f.module.AddProgram(
        program("function Twice(N: Integer): Integer;\r\nbegin\r\n  Result := N * 2;\r\nend;", child::GlobalProgram));
    // Building the parent compiles the sub-report too: Six is compiled and resolves Limit and
    // Twice from the parent.
    f.module.BuildAll(true);
    TqsProgram* six = sub.FindGlobalProgram("Six");
    ASSERT_TRUE(six->isCompiled());
    TqsValue* result = six->Execute();
    ASSERT_NE(result, nullptr);
    // Twice(Limit) with Limit = 3 gives 6.
    EXPECT_EQ(result->AsString(), "6");
    EXPECT_EQ(f.module.FindGlobalProgram("Six"), nullptr); // the parent does not see the sub-report's

    sub.AddProgram(program("procedure Broken;\r\nbegin\r\n  x := ;\r\nend;", child::GlobalProgram));
    // A compile error inside the sub-report surfaces from the parent's BeforePrint, prefixed with
    // the sub-report's name.
    EXPECT_EQ(beforePrintError(f.module).toStdString(),
              "Could not compile program: Sub1.Broken\r\nLine 3, column 3: Undeclared identifier: 'x'.");
    EXPECT_FALSE(f.module.isRunning());
}

// Each expression runs twice: from an event handler whose globals are separate programs, and from
// Main in one source file. Both runs must show the same value or error.
TEST(CodeModule, GlobalProgramsCallThemselvesAndEachOtherAsInASourceFile)
{
    // The sample's functions (Fact, IsEven calling IsOdd declared after it, Parity) and one
    // that never ends.
    const QByteArray sample =
        cave::test::readFile(cave::test::sourceFolder() + QStringLiteral("scripting/tools/samples/recursion.qsp"));
    TqsScriptFile file;
    file.load(sample);
    QList<QByteArray> globals;
    // Every program except Main becomes a global function.
    for (int i = 0; i < file.programCount(); ++i) {
        if (file.program(i)->ProgramName != "Main")
            globals << file.program(i)->GetSource();
    }
    ASSERT_EQ(globals.size(), 4);
    // Down calls itself with no end, so only the nested-call limit stops it.
    globals << "function Down(N: Integer): Integer;\r\nbegin\r\n  Result := Down(N + 1);\r\nend;";
    const struct {
        const char* expression;
        const char* shown; // the value, or the run error's last line
    } cases[] = {
        {"IntToStr(Fact(5))", "120"},
        {"Parity(10)", "even"},
        {"Parity(7)", "odd"},
        {"IntToStr(Down(0))", "Too many nested calls: Down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // In a code module, from an event handler.
        Fixture f;
        for (const QByteArray& source : globals)
            f.module.AddProgram(program(source, child::GlobalProgram));
        f.module.CreateEventHandler("Label1", "OnText")
            ->SetSource(QByteArray("procedure Label1OnText(var Text: String);\r\nbegin\r\n  Text := ") + c.expression +
                        ";\r\nend;");
        f.module.BuildAll(true);
        QString shown;
        try {
            shown = QString::fromUtf8(f.fireText(""));
        } catch (const ECodeError& e) {
            // The module's message starts with lines naming the program, as in PrintRunErrors.
            // Only its last line is compared. The source file's message is compared whole.
            shown = e.message().section(QStringLiteral("\r\n"), -1);
        }
        EXPECT_EQ(shown.toStdString(), c.shown);

        // In a source file, from its Main.
        TqsScriptFile same;
        // The globals joined by CRLF, followed by a Main that returns the expression.
        same.load(globals.join("\r\n") + "\r\nfunction Main: String;\r\nbegin\r\n  Result := " + c.expression +
                  ";\r\nend;");
        // The source file has to compile as a whole before Main can run.
        ASSERT_EQ(same.firstError(), nullptr);
        try {
            shown = QString::fromUtf8(same.find("Main")->Execute()->AsString());
        } catch (const ECodeError& e) {
            shown = e.message();
        }
        EXPECT_EQ(shown.toStdString(), c.shown);
    }
}
