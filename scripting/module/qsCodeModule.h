// All code of one report: the global const, var, create and destroy programs, the global
// procedures and functions, and the event handlers. Builds every program in order, runs the
// global programs at the start and end of each print run, answers the programs' questions
// about global names and report objects, and is stored as the template's "ProgramStream".
#pragma once

#include "qsDeclarationProgram.h"
#include "qsErrors.h"
#include "qsEventHandler.h"
#include "qsModuleReport.h"
#include "qsObjectTable.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace cave::qs {

// The report's print notifications a module answers.
constexpr int qsBeforePrintEvent = 70;
constexpr int qsAfterPrintEvent = 71;

class TqsCodeModule {
  public:
    TqsCodeModule();
    ~TqsCodeModule();
    TqsCodeModule(const TqsCodeModule&) = delete;
    TqsCodeModule& operator=(const TqsCodeModule&) = delete;

    // The report's components by name, and its data pipelines; set by the host.
    std::function<TqsObjectRef(const QByteArray& name)> objectLookup;
    std::function<TqsObjectRef(const QByteArray& name)> pipelineLookup;
    // Warnings of loading (stale handlers); set by the host.
    std::function<void(const QString& text)> warn;
    // The sub-report's name for a module of a sub-report ("" for the main report).
    QByteArray subReportName;

    // ---- report and design state -------------------------------------------------------
    // Attaches the module to a report (none on destruction). A running print run ends
    // first and the previous report loses the module's registration; the module takes over
    // the new report's design state and, unless the report is loading or code is
    // suspended, fixes up references and (with build-on-load) builds. Without an object
    // lookup of the host's own, the report answers it.
    void SetReport(TqsModuleReport* report);
    TqsModuleReport* report() const { return m_report; }
    // The report's design state as taken over, with Empty telling whether this module
    // holds a program.
    report::TqlDesignStates designState() const { return m_designState; }
    // The report's design state changed: code follows CodeSuspended; on leaving it the
    // module builds (with build-on-load) and fixes up references.
    void DSChanged(report::TqlDesignStates state);
    // False while code is suspended: nothing is built or checked.
    bool isEnabled() const { return m_enabled; }
    bool buildOnLoad() const { return m_buildOnLoad; }
    void setBuildOnLoad(bool on) { m_buildOnLoad = on; }
    // After the report's template was read: a main module builds (with build-on-load) and
    // fixes up references of itself and of the modules of every sub-report.
    void Loaded();
    // The report's print notifications: qsBeforePrintEvent, qsAfterPrintEvent.
    void EventNotify(int eventId);

    // ---- sub-reports -------------------------------------------------------------------
    // The module of a first-level sub-report (owned); its programs see this module's global
    // constants, variables and programs after their own.
    TqsCodeModule& addSubReportModule(const QByteArray& name);
    const std::vector<std::unique_ptr<TqsCodeModule>>& subReportModules() const { return m_subModules; }
    // The owning module, else the module of the nearest parent report that has one.
    TqsCodeModule* parentModule() const;

    // ---- programs ----------------------------------------------------------------------
    TqsConstProgram* globalConstProgram() const { return m_const; }
    TqsVarProgram* globalVarProgram() const { return m_var; }
    TqsProgram* globalCreateProgram() const { return m_create; }
    TqsProgram* globalDestroyProgram() const { return m_destroy; }
    void SetGlobalConstProgram(TqsConstProgram* program);
    void SetGlobalVarProgram(TqsVarProgram* program);
    void SetGlobalCreateProgram(TqsProgram* program);
    void SetGlobalDestroyProgram(TqsProgram* program);
    // Whether the program's class may stand in the slot its child type names: the const and
    // var slots take only their declaration programs, the other global slots plain programs,
    // the program list any program but a declaration program.
    static bool fitsSlot(const TqsProgram& program);
    // Places the program by its child type (takes it). A program that does not fit its slot
    // raises ECodeError and stays the caller's.
    void AddProgram(TqsProgram* program);
    // Places an ordinary program at `index` of the program list (clamped); a global program
    // is placed as by AddProgram.
    void InsertProgram(int index, TqsProgram* program);
    // Takes the program out of its slot (the caller owns it then).
    void RemoveProgram(TqsProgram* program);
    // Moves every program of `other` here (a global slot that both fill takes other's).
    void Transfer(TqsCodeModule& other);
    const std::vector<TqsProgram*>& globalPrograms() const { return m_globals; }
    const std::vector<TqsProgram*>& programs() const { return m_locals; }
    // In stream order: const, var, create, destroy, global programs, local programs.
    std::vector<TqsProgram*> allPrograms() const;
    // No program here nor in any first-level sub-report module.
    bool IsEmpty() const;
    TqsProgram* FindProgram(const QByteArray& name) const;
    TqsProgram* FindGlobalProgram(const QByteArray& name) const;
    // base + "1", base + "2", ...: the first that names no global program.
    QByteArray GetUniqueGlobalProgramName(const QByteArray& base) const;
    // prefix + "1", prefix + "2", ...: the first that names no object of the report.
    QByteArray GetValidName(const QByteArray& prefix) const;
    TqsEventHandler* GetEventHandlerForComponent(const QByteArray& component, const QByteArray& event) const;
    // A new handler with its shell (none when one exists).
    TqsEventHandler* CreateEventHandler(const QByteArray& component, const QByteArray& event);
    // The report's component of that name; for a sub-report's module, else a sub-report
    // component of the parent reports.
    TqsObjectRef FindUserObject(const QByteArray& name) const;
    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }

    // ---- build and run -----------------------------------------------------------------
    // Compiles every program in order, then the first-level sub-report modules; with
    // raiseOnError a failure raises ECodeError "Could not compile program: <name>" CR LF
    // "Line <n>, column <c>: " and the reason of the program's first error.
    void BuildAll(bool raiseOnError);
    bool isBuilt() const { return m_built; }
    bool isRunning() const { return m_running; }
    // Start and end of a print run: the step budget counts over the whole run, and objects
    // made by the scripts are freed at its end. The sub-report modules run with it.
    void BeforePrint();
    void AfterPrint();
    // Runs a program; a run error becomes "Could not run program: <name>" CR LF its text.
    void ExecuteProgram(TqsProgram* program);
    static ECodeError runError(const QByteArray& programName, const std::exception& error);
    // Delivers an event to a handler; a handler whose component was removed meanwhile is
    // freed after the firing. False when the handler did not run.
    bool fireEvent(TqsEventHandler* handler, TqsMethodParams& params);
    // Frees the component's handlers now or, while one fires, after its firing.
    void componentRemoved(const QByteArray& componentName);
    void componentRenamed(const QByteArray& oldName, const QByteArray& newName);
    // Handlers whose component or event is unknown are freed with a warning; a name that
    // is one character longer than an existing component binds to that component (logged).
    void FixupProgramReferences();

    // ---- storage -----------------------------------------------------------------------
    QByteArray programStream() const;
    // Replaces every program by those of the stream; false with `error` on a read error
    // (the module keeps what it read before the error).
    [[nodiscard]] bool readProgramStream(const QByteArray& stream, QString* error = nullptr);
    // A ".ctm" file: the stream; handlers of components the report lacks are dropped
    // with the import message (loading stops when `goOn` answers false).
    [[nodiscard]] bool importFile(const QString& path, QString* error,
                                  const std::function<bool(const QString&)>& goOn = {});
    [[nodiscard]] bool saveToFile(const QString& path, QString* error) const;

  private:
    void installCallbacks(TqsProgram* program);
    void clearCallbacks(TqsProgram* program);
    template <typename P> void setSlot(P*& slot, P* program, int childType);
    void compile(TqsProgram* program, bool raiseOnError);
    void startGlobals();
    void dropRun();
    void freeAll();
    void freeHandler(TqsEventHandler* handler);
    std::vector<TqsCodeModule*> firstLevelSubModules() const;
    void updateEmptyState();
    void resumeCode();
    // The const or var program or a global program.
    bool isGlobal(const TqsProgram* program) const;
    void checkUniqueGlobal(TqsProgram* program, TqsToken* token, TqsSyntaxError*& error);

    TqsConstProgram* m_const = nullptr;
    TqsVarProgram* m_var = nullptr;
    TqsProgram* m_create = nullptr;
    TqsProgram* m_destroy = nullptr;
    std::vector<TqsProgram*> m_globals;
    std::unordered_set<const TqsProgram*> m_globalSet; // m_globals, for lookups in constant time
    // The global programs by name (the first of a name), made anew when a global program comes,
    // goes or changes its name: a build looks names up in constant time.
    mutable QHash<QByteArray, TqsProgram*> m_globalsByName;
    mutable QHash<const TqsProgram*, QByteArray> m_indexedNames;
    mutable bool m_globalsIndexed = false;
    std::vector<TqsProgram*> m_locals;
    TqsCodeModule* m_parent = nullptr;
    std::vector<std::unique_ptr<TqsCodeModule>> m_subModules;
    TqsObjectOwner m_owner;
    bool m_building = false;
    bool m_built = false;
    bool m_running = false;
    bool m_ownsRun = false; // began the print run (the main module), ends it
    bool m_modified = false;
    TqsModuleReport* m_report = nullptr;
    report::TqlDesignStates m_designState{report::TqlDesignState::Empty};
    bool m_enabled = true;
    bool m_buildOnLoad = true;
    bool m_lookupFromReport = false;
};

} // namespace cave::qs
