// Code modules with their report: design state, attaching, loading over the sub-report
// tree, program placement and names, and the global const/var clashes.
#include "qsCodeModule.h"
#include "qsErrors.h"
#include "qsRtti.h"
#include "qsSyntaxError.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace cave::qs;
using cave::report::TqlDesignState;
using cave::report::TqlDesignStates;

namespace {

// A report item with one event and a method that counts its calls.
struct Box {
    QByteArray name;
    // Raised by every method call made on this box through BoxRTTI.
    int calls = 0;
};

class BoxRTTI : public TqsTComponentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TTestBox"); }
    void GetEventList(QList<QByteArray>& names) const override { names << "OnPrint"; }
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override
    {
        // The box exposes the event "OnPrint" with record number 1 and the method "Count".
        static const QList<TqsPropRec> records{qsEventRec("OnPrint", 1), qsMethodRec("Count")};
        return qsFindPropRec(records, name, rec);
    }
    // Every method call, whatever its name, adds one to the box's calls. The tests use this to
    // count how often Box1.Count ran.
    bool CallMethod(const TqsObjectRef& o, const QByteArray&, bool, TqsMethodParams&) const override
    {
        ++o.as<Box>()->calls;
        return true;
    }
};

// A report (main or child) with a few boxes.
struct FakeReport : TqsModuleReport {
    TqlDesignStates state;
    bool loading = false;
    QByteArray subName;
    QString title;
    FakeReport* parent = nullptr;
    std::vector<FakeReport*> children;
    TqsCodeModule* module = nullptr;
    // Counts every unregisterModule call, including those for a module that is not this report's.
    int unregistered = 0;
    // Keys are lower case, so findObject matches names case-insensitively, as the interface
    // requires.
    QHash<QByteArray, Box*> boxes; // by lower-case name

    explicit FakeReport(QString caption = QStringLiteral("Main"), QByteArray name = {})
        : subName(std::move(name)), title(std::move(caption))
    {
        // The function-local static runs the registration once for all reports in the test binary.
        static const bool registered = [] {
            TqsRttiRegistry::registerClass("TTestBox", "TComponent");
            TqsRttiRegistry::registerBridge(std::make_unique<BoxRTTI>());
            return true;
        }();
        (void)registered;
    }
    ~FakeReport() override
    {
        // findObject adds boxes to TqsObjectTable, and the boxes are test-local objects. They are
        // removed here so the table holds none of them after the report is gone.
        for (Box* b : std::as_const(boxes))
            TqsObjectTable::removePointer(b);
    }
    void addChild(FakeReport& child)
    {
        child.parent = this;
        children.push_back(&child);
    }
    void add(Box& box) { boxes.insert(box.name.toLower(), &box); }

    TqlDesignStates designState() const override { return state; }
    bool isLoading() const override { return loading; }
    QByteArray name() const override { return subName; }
    QString caption() const override { return title; }
    TqsModuleReport* parentReport() const override { return parent; }
    std::vector<TqsModuleReport*> childReports() const override { return {children.begin(), children.end()}; }
    TqsCodeModule* codeModule() const override { return module; }
    TqsObjectRef findObject(const QByteArray& name) const override
    {
        Box* b = boxes.value(name.toLower());
        // Each lookup adds the box to the object table and resolves it to a reference. An unknown
        // name gives an empty reference.
        return b ? TqsObjectTable::resolve(TqsObjectTable::add(b, "TTestBox")) : TqsObjectRef();
    }
    void registerModule(TqsCodeModule* m) override { module = m; }
    void unregisterModule(TqsCodeModule* m) override
    {
        if (module == m)
            module = nullptr;
        ++unregistered;
    }
};

// Returns a heap program in the given slot; the caller hands it to a module or deletes it.
TqsProgram* program(const QByteArray& source, int childType)
{
    auto* p = new TqsProgram;
    p->setChildTypeValue(childType);
    p->SetSource(source);
    return p;
}

TqsConstProgram* constants(const QByteArray& declarations)
{
    auto* p = new TqsConstProgram;
    // The declarations land on the third line of the source. With two leading spaces, a name in
    // them starts at column 2, which is the LineNo 3 and CharPos 2 the const/var test expects.
    p->SetSource("procedure Consts;\r\nconst\r\n" + declarations + "\r\nbegin\r\nend;");
    return p;
}

TqsVarProgram* variables(const QByteArray& declarations)
{
    auto* p = new TqsVarProgram;
    p->SetSource("procedure Vars;\r\nvar\r\n" + declarations + "\r\nbegin\r\nend;");
    return p;
}

// A handler as a template stores it (its component is looked up later).
TqsEventHandler* storedHandler(const QByteArray& component, const QByteArray& event)
{
    auto* h = new TqsEventHandler;
    h->setLoading(true);
    h->ComponentName = component;
    h->EventName = event;
    h->ProgramName = component + event;
    h->SetSource("procedure " + component + event + ";\r\nbegin\r\nend;");
    h->setLoading(false);
    return h;
}

const QByteArray kHello = "procedure Hello;\r\nbegin\r\nend;";

} // namespace

TEST(CodeModuleReport, AttachingBuildsAndChecksUnlessLoadingOrSuspended)
{
    struct Case {
        const char* name;
        bool loading;
        bool suspended;
        // Checked means the global program is compiled, the module is built, and the handler for
        // "Gone" is dropped with one warning. Box1's handler stays in every case.
        bool checked; // built and stale handlers dropped
    };
    const Case cases[] = {
        {"ready", false, false, true},
        {"loading", true, false, false},
        {"suspended", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box{"Box1"};
        FakeReport report;
        report.add(box);
        report.loading = c.loading;
        report.state.set(TqlDesignState::CodeSuspended, c.suspended);
        TqsCodeModule module;
        QStringList warnings;
        module.warn = [&](const QString& text) { warnings << text; };
        module.AddProgram(program(kHello, child::GlobalProgram));
        module.AddProgram(storedHandler("Box1", "OnPrint"));
        module.AddProgram(storedHandler("Gone", "OnPrint"));

        module.SetReport(&report);
        EXPECT_EQ(report.codeModule(), &module);
        EXPECT_EQ(module.isEnabled(), !c.suspended);
        EXPECT_EQ(module.globalPrograms()[0]->isCompiled(), c.checked);
        EXPECT_EQ(module.isBuilt(), c.checked);
        // The global program is not part of programs(), so only the two handlers count, and
        // checking leaves one.
        EXPECT_EQ(module.programs().size(), c.checked ? 1u : 2u);
        EXPECT_EQ(warnings.size(), c.checked ? 1 : 0);
        EXPECT_NE(module.GetEventHandlerForComponent("Box1", "OnPrint"), nullptr);
    }
}

// Code suspension holds off building and the handler check, and resuming does both. A second
// DSChanged with the same state does nothing.
TEST(CodeModuleReport, SuspendedCodeIsNotBuiltAndResumingBuildsAndFixesUp)
{
    Box box{"Box1"};
    FakeReport report;
    report.add(box);
    report.state = {TqlDesignState::CodeSuspended};
    TqsCodeModule module;
    QStringList warnings;
    module.warn = [&](const QString& text) { warnings << text; };
    module.SetReport(&report);
    module.AddProgram(program(kHello, child::GlobalProgram));
    module.AddProgram(storedHandler("Gone", "OnPrint"));
    module.CreateEventHandler("Box1", "OnPrint");

    // While suspended, BuildAll and FixupProgramReferences leave the module unbuilt and keep the
    // stale handler.
    module.BuildAll(true);
    module.FixupProgramReferences();
    EXPECT_FALSE(module.isBuilt());
    EXPECT_FALSE(module.globalPrograms()[0]->isCompiled());
    EXPECT_EQ(module.programs().size(), 2u);
    EXPECT_TRUE(module.designState().has(TqlDesignState::CodeSuspended));

    // The empty state resumes: the module builds, and the handler for "Gone" is dropped with the
    // load warning quoted below.
    module.DSChanged({}); // resumed
    EXPECT_TRUE(module.isEnabled());
    EXPECT_TRUE(module.isBuilt());
    EXPECT_TRUE(module.globalPrograms()[0]->isCompiled());
    ASSERT_EQ(module.programs().size(), 1u);
    EXPECT_EQ(module.programs()[0], module.GetEventHandlerForComponent("Box1", "OnPrint"));
    EXPECT_EQ(warnings, QStringList{"Unable to load OnPrint code for Gone, no object with this name found."});

    module.DSChanged({TqlDesignState::CodeSuspended});
    EXPECT_FALSE(module.isEnabled());
    module.AddProgram(storedHandler("Gone", "OnPrint"));
    // The state has not changed since the previous call, so the newly added handler for "Gone" is
    // not checked and stays.
    module.DSChanged({TqlDesignState::CodeSuspended}); // no change: nothing checked
    EXPECT_EQ(module.programs().size(), 2u);
}

// The Empty state tracks whether the module holds any program, including a filled global slot.
TEST(CodeModuleReport, EmptyStateFollowsThePrograms)
{
    FakeReport report; // outlives the module attached to it
    TqsCodeModule module;
    EXPECT_TRUE(module.designState().has(TqlDesignState::Empty));
    TqsProgram* global = program(kHello, child::GlobalProgram);
    TqsProgram* local = program("procedure Local;\r\nbegin\r\nend;", 0);
    struct Step {
        const char* name;
        std::function<void()> action;
        bool empty;
    };
    const Step steps[] = {
        {"add a global program", [&] { module.AddProgram(global); }, false},
        {"insert a program", [&] { module.InsertProgram(0, local); }, false},
        {"remove one of two", [&] { module.RemoveProgram(global); }, false},
        {"remove the last", [&] { module.RemoveProgram(local); }, true},
        {"fill a global slot", [&] { module.SetGlobalCreateProgram(program(kHello, 0)); }, false},
        {"clear the slot", [&] { module.SetGlobalCreateProgram(nullptr); }, true},
    };
    for (const Step& s : steps) {
        s.action();
        EXPECT_EQ(module.designState().has(TqlDesignState::Empty), s.empty) << s.name;
    }
    // The removed programs are deleted here by the test.
    delete global;
    delete local;

    // Taken over from a report: its states, with Empty saying what this module holds.
    report.state = TqlDesignStates::fromBits(0x5 | 2048);
    module.AddProgram(program(kHello, child::GlobalProgram));
    module.SetReport(&report);
    EXPECT_EQ(module.designState().bits(), 0x5u);
}

// Moving a running module to another report runs its destroy program once, against the first
// report's box, and unregisters it there. Destroying a running module does the same for its
// report.
TEST(CodeModuleReport, ANewReportEndsTheRunningPrintOnce)
{
    Box first{"Box1"};
    Box second{"Box1"};
    FakeReport a;
    FakeReport b;
    a.add(first);
    b.add(second);
    TqsCodeModule module;
    module.AddProgram(program("procedure Done;\r\nbegin\r\n  Box1.Count;\r\nend;", child::DestroyProgram));
    module.SetReport(&a);
    // After EventNotify(70) the module counts as running.
    module.EventNotify(70);
    ASSERT_TRUE(module.isRunning());

    module.SetReport(&b);
    EXPECT_FALSE(module.isRunning());
    EXPECT_EQ(first.calls, 1); // the run's destroy program, on the report it ran for
    EXPECT_EQ(a.codeModule(), nullptr);
    EXPECT_EQ(a.unregistered, 1);
    EXPECT_EQ(b.codeModule(), &module);
    module.SetReport(nullptr);
    // Detaching a module that is no longer running runs nothing more: the total stays 1.
    EXPECT_EQ(first.calls + second.calls, 1);
    EXPECT_EQ(b.codeModule(), nullptr);

    {
        TqsCodeModule dying;
        dying.AddProgram(program("procedure Done;\r\nbegin\r\n  Box1.Count;\r\nend;", child::DestroyProgram));
        dying.SetReport(&b);
        // The module is destroyed while still running, so the destroy program runs against b's
        // box.
        dying.EventNotify(70);
    }
    EXPECT_EQ(second.calls, 1); // destroyed while running
    EXPECT_EQ(b.codeModule(), nullptr);
}

TEST(CodeModuleReport, AFailingDestroyProgramAtDestructionIsWarned)
{
    QStringList warnings;
    FakeReport report;
    {
        TqsCodeModule module;
        module.warn = [&](const QString& text) { warnings << text; };
        // StrToInt('x') fails at run time, so the destroy program fails.
        module.AddProgram(program("procedure Done;\r\nvar i: Integer;\r\nbegin\r\n  i := StrToInt('x');\r\nend;",
                                  child::DestroyProgram));
        module.SetReport(&report);
        // After BeforePrint, destroying the module runs Done. Its failure reaches warn with the
        // program's name, and the report is still unregistered.
        module.BeforePrint();
    }
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Could not run program: Done\r\n"));
    EXPECT_EQ(report.codeModule(), nullptr);
}

TEST(CodeModuleTree, ParentAndChildModulesWithCaptionsAndLoading)
{
    // main (module) > A (module) > D (none); main > B (none) > C (module)
    FakeReport main;
    // Each child report's caption is what the module lists show, and its name becomes the module's
    // subReportName.
    FakeReport a(QStringLiteral("Detail A"), "SubA");
    FakeReport b(QStringLiteral("Detail B"), "SubB");
    FakeReport c(QStringLiteral("Detail C"), "SubC");
    FakeReport d(QStringLiteral("Detail D"), "SubD");
    main.addChild(a);
    main.addChild(b);
    b.addChild(c);
    a.addChild(d);
    for (FakeReport* r : {&main, &a, &b, &c, &d})
        r->loading = true;
    TqsCodeModule mainModule;
    TqsCodeModule aModule;
    TqsCodeModule cModule;
    QStringList warnings;
    cModule.warn = [&](const QString& text) { warnings << text; };
    mainModule.SetReport(&main);
    aModule.SetReport(&a);
    cModule.SetReport(&c);
    EXPECT_EQ(qsGetCodeModule(&c), &cModule);
    EXPECT_EQ(qsGetCodeModule(&b), nullptr);
    EXPECT_EQ(cModule.subReportName, "SubC");

    TqsModuleList parents;
    qsBuildParentCodeModuleList(&cModule, parents);
    // B has no module, so C's parent list is main then C, outermost first, with B left out.
    EXPECT_EQ(parents, (TqsModuleList{{"Main", &mainModule}, {"Detail C", &cModule}}));
    TqsModuleList all;
    qsBuildChildCodeModuleList(&main, all);
    // D and B have no modules. The full list walks A's branch and then B's, giving A then C.
    EXPECT_EQ(all, (TqsModuleList{{"Detail A", &aModule}, {"Detail C", &cModule}}));
    TqsModuleList first;
    qsBuildFirstLevelChildCodeModuleList(&main, first);
    // Only A and B are first-level sub-reports, and B has none, so C is not included.
    EXPECT_EQ(first, (TqsModuleList{{"Detail A", &aModule}}));

    // Loading: the main module builds the tree and checks every module's handlers; a
    // sub-report's program sees the main module's globals.
    mainModule.AddProgram(constants("  Limit = 3;"));
    cModule.AddProgram(
        program("function Limit2: Integer;\r\nbegin\r\n  Result := Limit * 2;\r\nend;", child::GlobalProgram));
    cModule.AddProgram(storedHandler("Gone", "OnPrint"));
    // The sub-report module's own Loaded leaves it unbuilt. mainModule.Loaded then builds the
    // whole tree.
    cModule.Loaded();
    EXPECT_FALSE(cModule.isBuilt()); // a sub-report module waits for the main one
    mainModule.Loaded();
    EXPECT_TRUE(cModule.isBuilt());
    TqsValue* result = cModule.globalPrograms()[0]->Execute();
    ASSERT_NE(result, nullptr);
    // Limit2 reads the main module's constant: 3 * 2 = 6.
    EXPECT_EQ(result->AsString(), "6");
    EXPECT_TRUE(cModule.programs().empty());
    // The single warning is for C's handler on "Gone", dropped when the tree was checked.
    EXPECT_EQ(warnings.size(), 1);
}

TEST(CodeModuleNames, UniqueNamesAndTransfer)
{
    Box box{"Box1"};
    FakeReport report;
    report.add(box);
    TqsCodeModule module;
    module.SetReport(&report);
    module.AddProgram(program("procedure Proc1;\r\nbegin\r\nend;", child::GlobalProgram));
    module.AddProgram(program("procedure proc2;\r\nbegin\r\nend;", child::GlobalProgram));
    module.BuildAll(false); // names come from the headers
    // proc2 counts toward "Proc" regardless of case, so the next free number after 1 and 2 is 3.
    // GetValidName skips "Box1", the name of a report component.
    EXPECT_EQ(module.GetUniqueGlobalProgramName("Proc"), "Proc3");
    EXPECT_EQ(module.GetUniqueGlobalProgramName("Other"), "Other1");
    EXPECT_EQ(module.GetValidName("Box"), "Box2");

    // Every program moves, and answers to its new module.
    TqsCodeModule other;
    // The copied lookup lets the other module's handler resolve Box1 in the same report.
    other.objectLookup = module.objectLookup;
    other.AddProgram(constants("  Limit = 3;"));
    other.AddProgram(
        program("function Twice: Integer;\r\nbegin\r\n  Result := Limit * 2;\r\nend;", child::GlobalProgram));
    TqsEventHandler* handler = other.CreateEventHandler("Box1", "OnPrint");
    handler->SetSource("procedure Box1OnPrint;\r\nbegin\r\n  if Twice = 6 then Box1.Count;\r\nend;");
    module.Transfer(other);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_TRUE(other.designState().has(TqlDesignState::Empty));
    // The three global programs are Proc1, proc2 and Twice. The constants program is reached
    // through globalConstProgram instead.
    EXPECT_EQ(module.globalPrograms().size(), 3u);
    ASSERT_NE(module.globalConstProgram(), nullptr);
    EXPECT_EQ(module.GetEventHandlerForComponent("Box1", "OnPrint"), handler);
    module.BuildAll(true);
    TqsMethodParams params;
    EXPECT_TRUE(module.fireEvent(handler, params));
    // The handler calls Twice, which gives 3 * 2 = 6, so Box1.Count runs once and calls becomes 1.
    EXPECT_EQ(box.calls, 1);
}

TEST(CodeModuleNames, InsertPositionsOnlyOrdinaryPrograms)
{
    TqsCodeModule module;
    TqsProgram* a = program("procedure A;\r\nbegin\r\nend;", 0);
    TqsProgram* b = program("procedure B;\r\nbegin\r\nend;", 0);
    TqsProgram* c = program("procedure C;\r\nbegin\r\nend;", 0);
    TqsProgram* g = program("procedure G;\r\nbegin\r\nend;", child::GlobalProgram);
    module.AddProgram(a);
    module.AddProgram(program("procedure F;\r\nbegin\r\nend;", child::GlobalProgram));
    module.InsertProgram(0, b);
    module.InsertProgram(99, c);
    module.InsertProgram(0, g);
    // Index 0 puts b first, and 99 is past the end, so c is appended after a.
    EXPECT_EQ(module.programs(), (std::vector<TqsProgram*>{b, a, c}));
    ASSERT_EQ(module.globalPrograms().size(), 2u);
    // A global program ignores the index and goes after F among the global programs.
    EXPECT_EQ(module.globalPrograms()[1], g);
}

TEST(CodeModuleNames, GlobalConstantsAndVariablesDoNotShareNames)
{
    struct Case {
        const char* name;
        QByteArray constDecl;
        QByteArray varDecl;
        // In the second case the constant program is recompiled alone after the build, with a
        // constant named like the global variable.
        QByteArray constAfterBuild; // recompiled alone after the build ("" for none)
        int constCode;              // -1: compiles
        int varCode;
        QString message;
    };
    const Case cases[] = {
        {"variable declared after the constant", "  Limit = 3;", "  Limit: Integer;", "", -1, 5,
         "'Limit' is already declared as a global constant."},
        {"constant declared after the variable", "  Other = 1;", "  Total: Integer;", "  Total = 2;", 4, -1,
         "'Total' is already declared as a global variable."},
        {"distinct names", "  Limit = 3;", "  Total: Integer;", "", -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TqsCodeModule module;
        module.AddProgram(constants(c.constDecl));
        module.AddProgram(variables(c.varDecl));
        module.BuildAll(false);
        if (!c.constAfterBuild.isEmpty()) {
            module.globalConstProgram()->SetSource("procedure Consts;\r\nconst\r\n" + c.constAfterBuild +
                                                   "\r\nbegin\r\nend;");
            module.globalConstProgram()->Compile();
        }
        for (TqsProgram* p : {static_cast<TqsProgram*>(module.globalConstProgram()),
                              static_cast<TqsProgram*>(module.globalVarProgram())}) {
            const int expected = p == module.globalConstProgram() ? c.constCode : c.varCode;
            if (expected < 0) {
                EXPECT_FALSE(p->GetSyntaxError()) << p->ProgramName.constData();
                continue;
            }
            ASSERT_TRUE(p->GetSyntaxError());
            const TqsSyntaxError* error = p->GetSyntaxErrorForIndex(0);
            EXPECT_EQ(error->ErrorCode, expected);
            EXPECT_EQ(error->Msg, c.message);
            // Every error points at the name on the third source line, at column 2, as the
            // constants and variables helpers lay it out.
            EXPECT_EQ(error->LineNo, 3);
            EXPECT_EQ(error->CharPos, 2);
        }
    }
}
