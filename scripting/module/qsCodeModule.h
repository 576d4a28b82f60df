// All code of one report: the global const, var, create and destroy programs, the global
// procedures and functions, and the event handlers. Builds every program in order, runs the
// global programs at the start and end of each print run, answers the programs' questions
// about global names and report objects, and is stored as the template's "ProgramStream".
#pragma once

#include "qsDeclarationProgram.h"
#include "qsEventHandler.h"
#include "qsObjectTable.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cave::qs {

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

    // ---- sub-reports -------------------------------------------------------------------
    // The module of a first-level sub-report (owned); its programs see this module's global
    // constants, variables and programs after their own.
    TqsCodeModule& addSubReportModule(const QByteArray& name);
    const std::vector<std::unique_ptr<TqsCodeModule>>& subReportModules() const { return m_subModules; }
    TqsCodeModule* parentModule() const { return m_parent; }

    // ---- programs ----------------------------------------------------------------------
    TqsConstProgram* globalConstProgram() const { return m_const; }
    TqsVarProgram* globalVarProgram() const { return m_var; }
    TqsProgram* globalCreateProgram() const { return m_create; }
    TqsProgram* globalDestroyProgram() const { return m_destroy; }
    void SetGlobalConstProgram(TqsConstProgram* program);
    void SetGlobalVarProgram(TqsVarProgram* program);
    void SetGlobalCreateProgram(TqsProgram* program);
    void SetGlobalDestroyProgram(TqsProgram* program);
    // Places the program by its child type (takes it).
    void AddProgram(TqsProgram* program);
    // Takes the program out of its slot (the caller owns it then).
    void RemoveProgram(TqsProgram* program);
    const std::vector<TqsProgram*>& globalPrograms() const { return m_globals; }
    const std::vector<TqsProgram*>& programs() const { return m_locals; }
    // In stream order: const, var, create, destroy, global programs, local programs.
    std::vector<TqsProgram*> allPrograms() const;
    // No program here nor in any first-level sub-report module.
    bool IsEmpty() const;
    TqsProgram* FindProgram(const QByteArray& name) const;
    TqsProgram* FindGlobalProgram(const QByteArray& name) const;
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
    // raiseOnError a failure raises ECodeError "Could not compile program: <name>".
    void BuildAll(bool raiseOnError);
    bool isBuilt() const { return m_built; }
    bool isRunning() const { return m_running; }
    // Start and end of a print run: the step budget counts over the whole run, and objects
    // made by the scripts are freed at its end. The sub-report modules run with it.
    void BeforePrint();
    void AfterPrint();
    // Runs a program; a run error becomes "Could not run program: <name>" CR LF its text.
    void ExecuteProgram(TqsProgram* program);
    // Delivers an event to a handler; a handler whose component was removed meanwhile is
    // freed after the firing. False when the handler did not run.
    bool fireEvent(TqsEventHandler* handler, TqsParamList& params);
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

    TqsConstProgram* m_const = nullptr;
    TqsVarProgram* m_var = nullptr;
    TqsProgram* m_create = nullptr;
    TqsProgram* m_destroy = nullptr;
    std::vector<TqsProgram*> m_globals;
    std::vector<TqsProgram*> m_locals;
    TqsCodeModule* m_parent = nullptr;
    std::vector<std::unique_ptr<TqsCodeModule>> m_subModules;
    TqsObjectOwner m_owner;
    bool m_building = false;
    bool m_built = false;
    bool m_running = false;
    bool m_modified = false;
};

} // namespace cave::qs
