// Code modules: slots, name answers, build and run.
#include "qsCodeModule.h"

#include "qsCallRule.h"
#include "qsClassManager.h"
#include "qsErrors.h"
#include "qsMessages.h"
#include "qsNameKey.h"
#include "qsObjectValue.h"
#include "qsQSPProgramCallValue.h"
#include "qsRtti.h"
#include "qsRunControl.h"
#include "qsSyntaxError.h"

#include <algorithm>
#include <exception>

namespace cave::qs {

namespace {

// Names match without regard to case, so "Total" and "TOTAL" are the same name.
bool same(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Loads message text by its number and puts the name in as its first parameter.
QString message(int number, const QByteArray& name)
{
    return qsFormat(qlSetMessageParameters(qlLoadStr(number)), {QString::fromUtf8(name)});
}

} // namespace

TqsCodeModule::TqsCodeModule() = default;

// SetReport may throw; a destructor must not, so the error goes to warn, and freeAll still deletes
// every program.
TqsCodeModule::~TqsCodeModule()
{
    try {
        SetReport(nullptr); // ends a running print run
    } catch (const std::exception& error) {
        if (warn)
            warn(QString::fromUtf8(error.what()));
    }
    freeAll();
}

// Each program loses its callbacks before it is deleted, so nothing left behind can call into this
// module through it.
void TqsCodeModule::freeAll()
{
    // All lists emptied at once (taking programs out one by one takes the square of their number).
    const std::vector<TqsProgram*> all = allPrograms();
    m_const = nullptr;
    m_var = nullptr;
    m_create = nullptr;
    m_destroy = nullptr;
    m_globals.clear();
    m_globalSet.clear();
    m_globalsIndexed = false;
    m_locals.clear();
    for (TqsProgram* p : all) {
        clearCallbacks(p);
        delete p;
    }
    m_modified = true;
    updateEmptyState();
}

// The module owns what sits in a slot: the old occupant is deleted, and a null program just
// empties the slot.
template <typename P> void TqsCodeModule::setSlot(P*& slot, P* program, int childType)
{
    if (slot) {
        clearCallbacks(slot);
        delete slot;
    }
    slot = program;
    if (program) {
        program->setChildTypeValue(childType);
        installCallbacks(program);
    }
    m_modified = true;
    updateEmptyState();
}

void TqsCodeModule::SetGlobalConstProgram(TqsConstProgram* p)
{
    setSlot(m_const, p, child::ConstProgram);
}
void TqsCodeModule::SetGlobalVarProgram(TqsVarProgram* p)
{
    setSlot(m_var, p, child::VarProgram);
}
void TqsCodeModule::SetGlobalCreateProgram(TqsProgram* p)
{
    setSlot(m_create, p, child::CreateProgram);
}
void TqsCodeModule::SetGlobalDestroyProgram(TqsProgram* p)
{
    setSlot(m_destroy, p, child::DestroyProgram);
}

// The const and var slots need that exact class; create, destroy and global programs may be
// neither declarations nor event handlers; any other child type (event handlers among them) only
// rules out declaration programs.
bool TqsCodeModule::fitsSlot(const TqsProgram& program)
{
    const bool declaration = dynamic_cast<const TqsDeclarationProgram*>(&program) != nullptr;
    switch (program.ChildType()) {
    case child::ConstProgram:
        return dynamic_cast<const TqsConstProgram*>(&program) != nullptr;
    case child::VarProgram:
        return dynamic_cast<const TqsVarProgram*>(&program) != nullptr;
    case child::CreateProgram:
    case child::DestroyProgram:
    case child::GlobalProgram:
        return !declaration && !dynamic_cast<const TqsEventHandler*>(&program);
    default:
        return !declaration;
    }
}

void TqsCodeModule::AddProgram(TqsProgram* program)
{
    // A program that does not fit throws before any list or slot changes.
    if (!fitsSlot(*program))
        throw ECodeError(QStringLiteral("Program %1 of class %2 does not fit slot %3")
                             .arg(QString::fromUtf8(program->ProgramName), QString::fromUtf8(program->ClassName()))
                             .arg(program->ChildType()));
    // Slot programs return early because setSlot already installs callbacks and marks the module
    // modified.
    switch (program->ChildType()) {
    case child::ConstProgram:
        SetGlobalConstProgram(dynamic_cast<TqsConstProgram*>(program));
        return;
    case child::VarProgram:
        SetGlobalVarProgram(dynamic_cast<TqsVarProgram*>(program));
        return;
    case child::CreateProgram:
        SetGlobalCreateProgram(program);
        return;
    case child::DestroyProgram:
        SetGlobalDestroyProgram(program);
        return;
    case child::GlobalProgram:
        // A new global makes the name index stale; FindGlobalProgram rebuilds it on the next
        // lookup.
        m_globals.push_back(program);
        m_globalSet.insert(program);
        m_globalsIndexed = false;
        break;
    default:
        m_locals.push_back(program);
        break;
    }
    installCallbacks(program);
    if (auto* handler = dynamic_cast<TqsEventHandler*>(program))
        handler->SetCodeModule(this);
    m_modified = true;
    updateEmptyState();
}

// Takes the program out of every slot and list without deleting it; the caller owns it afterwards,
// as freeHandler shows.
void TqsCodeModule::RemoveProgram(TqsProgram* program)
{
    clearCallbacks(program);
    for (TqsProgram** slot :
         {reinterpret_cast<TqsProgram**>(&m_const), reinterpret_cast<TqsProgram**>(&m_var), &m_create, &m_destroy}) {
        if (*slot == program)
            *slot = nullptr;
    }
    for (auto* list : {&m_globals, &m_locals}) {
        if (auto it = std::find(list->begin(), list->end(), program); it != list->end())
            list->erase(it);
    }
    if (m_globalSet.erase(program) > 0)
        m_globalsIndexed = false;
    m_modified = true;
    updateEmptyState();
}

std::vector<TqsProgram*> TqsCodeModule::allPrograms() const
{
    std::vector<TqsProgram*> all;
    // Order: const, var, create and destroy slots, then globals, then locals.
    for (TqsProgram* p : {static_cast<TqsProgram*>(m_const), static_cast<TqsProgram*>(m_var), m_create, m_destroy}) {
        if (p)
            all.push_back(p);
    }
    all.insert(all.end(), m_globals.begin(), m_globals.end());
    all.insert(all.end(), m_locals.begin(), m_locals.end());
    return all;
}

bool TqsCodeModule::IsEmpty() const
{
    const std::vector<TqsCodeModule*> subs = firstLevelSubModules();
    // Only the programs of first-level sub-modules are counted here, not those of modules below
    // them.
    return allPrograms().empty() &&
           std::all_of(subs.begin(), subs.end(), [](const TqsCodeModule* sub) { return sub->allPrograms().empty(); });
}

// The module owns its sub-modules; the parent link lets the callbacks and FindUserObject search
// upwards.
TqsCodeModule& TqsCodeModule::addSubReportModule(const QByteArray& name)
{
    auto sub = std::make_unique<TqsCodeModule>();
    sub->m_parent = this;
    sub->subReportName = name;
    m_subModules.push_back(std::move(sub));
    return *m_subModules.back();
}

TqsProgram* TqsCodeModule::FindProgram(const QByteArray& name) const
{
    for (TqsProgram* p : m_locals) {
        if (same(p->ProgramName, name))
            return p;
    }
    return nullptr;
}

// The index is built lazily, and the first program of a key wins. A renamed program can sit under
// its old key: if "Total" has been renamed to "Sum", a lookup of "Total" finds Sum, whose name no
// longer matches, so the index is rebuilt and the second pass finds nothing.
TqsProgram* TqsCodeModule::FindGlobalProgram(const QByteArray& name) const
{
    for (int pass = 0; pass < 2; ++pass) {
        if (!m_globalsIndexed) {
            m_globalsByName.clear();
            m_indexedNames.clear();
            for (TqsProgram* p : m_globals) {
                const QByteArray key = nameKey(p->ProgramName);
                if (!m_globalsByName.contains(key)) // the first of a name
                    m_globalsByName.insert(key, p);
                m_indexedNames.insert(p, p->ProgramName);
            }
            m_globalsIndexed = true;
        }
        TqsProgram* found = m_globalsByName.value(nameKey(name));
        if (!found || same(found->ProgramName, name))
            return found;
        m_globalsIndexed = false; // renamed since: made anew
    }
    return nullptr;
}

TqsEventHandler* TqsCodeModule::GetEventHandlerForComponent(const QByteArray& component, const QByteArray& event) const
{
    for (TqsProgram* p : m_locals) {
        auto* h = dynamic_cast<TqsEventHandler*>(p);
        if (h && same(h->ComponentName, component) && same(h->EventName, event))
            return h;
    }
    return nullptr;
}

// Answers null when a handler for this component and event already exists. The name joins the two,
// so "Memo1" and "OnPrint" give "Memo1OnPrint"; the shell is generated after AddProgram has
// installed the callbacks.
TqsEventHandler* TqsCodeModule::CreateEventHandler(const QByteArray& component, const QByteArray& event)
{
    if (GetEventHandlerForComponent(component, event))
        return nullptr;
    auto* handler = new TqsEventHandler;
    handler->setLoading(true);
    handler->ComponentName = component;
    handler->EventName = event;
    handler->ProgramName = component + event;
    handler->setLoading(false);
    AddProgram(handler);
    handler->GenerateProgramShell();
    return handler;
}

// The module's own lookup comes first; an object from a parent module counts only when its class
// inherits TqlSubReport, so other parent objects stay hidden.
TqsObjectRef TqsCodeModule::FindUserObject(const QByteArray& name) const
{
    if (name.isEmpty())
        return {};
    if (TqsObjectRef own = objectLookup ? objectLookup(name) : TqsObjectRef())
        return own;
    if (!m_parent)
        return {};
    TqsObjectRef above = m_parent->FindUserObject(name);
    return above && TqsRttiRegistry::inheritsFrom(above.className, "TqlSubReport") ? above : TqsObjectRef();
}

// ---- program callbacks ------------------------------------------------------------------

void TqsCodeModule::installCallbacks(TqsProgram* program)
{
    // Global names: this module's, else those of the parent reports' modules.
    program->onGetGlobalConst = [this](const QByteArray& name, TqsValue*& value) {
        // Walks this module, then its parents; the first compiled const program that knows the
        // name wins, so a sub-report's constant hides its parent's.
        for (const TqsCodeModule* m = this; m; m = m->parentModule()) {
            if (m->m_const && m->m_const->isCompiled() && m->m_const->IsLocalConstant(name, value))
                return;
        }
    };
    program->onGetGlobalVar = [this](const QByteArray& name, TqsValue*& value) {
        for (const TqsCodeModule* m = this; m; m = m->parentModule()) {
            if (m->m_var && m->m_var->isCompiled() && m->m_var->IsLocalVar(name, value))
                return;
        }
    };
    // The first module with a global of that name ends the search even if the program is not
    // callable, and value then stays unset; each hit makes a new call value.
    program->onGetGlobalProgram = [this](const QByteArray& name, TqsValue*& value) {
        for (const TqsCodeModule* m = this; m; m = m->parentModule()) {
            TqsProgram* found = m->FindGlobalProgram(name);
            if (!found)
                continue;
            if (qsCallable(found)) {
                auto* call = new TqsQSPProgramCallValue;
                call->SetProgramObject(found);
                value = call;
            }
            return;
        }
    };
    // A global program's name is never answered as an object; user objects come before
    // pipelineLookup.
    program->onGetObject = [this](const QByteArray& name, TqsValue*& value) {
        if (FindGlobalProgram(name))
            return;
        TqsObjectRef ref = FindUserObject(name);
        if (!ref && pipelineLookup)
            ref = pipelineLookup(name);
        if (ref)
            value = qsNewNamedObjectValue(name, ref);
    };
    program->onSetSource = [this](TqsProgram* changed, bool& global) {
        m_modified = true;
        global = isGlobal(changed);
        if (global)
            m_globalsIndexed = false;
    };
    // This check is installed only on the const and var programs; setSlot fills the slot before it
    // calls installCallbacks, so the comparison already sees the new program.
    if (program == m_const || program == m_var)
        program->onIsUniqueIdentifier = [this](TqsProgram* p, TqsToken* token, TqsSyntaxError*& error) {
            checkUniqueGlobal(p, token, error);
        };
    // A global compiled outside BuildAll rebuilds everything, and m_building stops the rebuild
    // from starting again from its own compiles.
    program->onAfterCompile = [this](TqsProgram* compiled) {
        // A compile reads the name from the header.
        if (m_globalsIndexed && m_globalSet.contains(compiled) &&
            m_indexedNames.value(compiled) != compiled->ProgramName)
            m_globalsIndexed = false;
        if (isGlobal(compiled) && !m_building)
            BuildAll(false); // programs that use the globals compile again
    };
}

// The lambdas capture this, so they must be cleared before a program leaves the module or the
// module goes.
void TqsCodeModule::clearCallbacks(TqsProgram* program)
{
    program->onGetGlobalConst = nullptr;
    program->onGetGlobalVar = nullptr;
    program->onGetGlobalProgram = nullptr;
    program->onGetObject = nullptr;
    program->onSetSource = nullptr;
    program->onAfterCompile = nullptr;
    program->onIsUniqueIdentifier = nullptr;
}

// ---- build ------------------------------------------------------------------------------

void TqsCodeModule::compile(TqsProgram* program, bool raiseOnError)
{
    // A null slot is skipped; only the first syntax error is reported, with a 1-based column, and
    // a sub-report program's name is written as "Sub1.Main".
    if (!program)
        return;
    program->Compile();
    if (raiseOnError && program->GetSyntaxError()) {
        const QByteArray name =
            subReportName.isEmpty() ? program->ProgramName : subReportName + "." + program->ProgramName;
        // As a run error: the first line names the program, the second says what and where.
        const TqsSyntaxError* first = program->GetSyntaxErrorForIndex(0);
        throw ECodeError(
            message(925, name) +
            QStringLiteral("\r\nLine %1, column %2: %3").arg(first->LineNo).arg(first->CharPos + 1).arg(first->Msg));
    }
}

void TqsCodeModule::BuildAll(bool raiseOnError)
{
    // A build already in progress or a disabled module does nothing; Clear resets m_building even
    // when a compile throws.
    if (m_building || !m_enabled)
        return;
    m_building = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_building};
    // Compiling is code time: within the print run, or a run of its own outside one.
    TqsRunControl::OwnRun run;
    TqsRunControl::CodeClock clock;
    // Declarations come first so later programs can find the globals; a throwing compile stops the
    // build, leaving m_built as it was and skipping run.finish.
    compile(m_const, raiseOnError);
    compile(m_var, raiseOnError);
    qsReadHeaders(m_globals); // the call rule: global programs call each other in any order
    for (TqsProgram* p : m_globals)
        compile(p, raiseOnError);
    compile(m_create, raiseOnError);
    compile(m_destroy, raiseOnError);
    for (TqsProgram* p : m_locals)
        compile(p, raiseOnError);
    m_built = true;
    for (TqsCodeModule* sub : firstLevelSubModules())
        sub->BuildAll(raiseOnError);
    run.finish();
}

// ---- run --------------------------------------------------------------------------------

void TqsCodeModule::ExecuteProgram(TqsProgram* program)
{
    // An uncompiled or missing program is skipped without error.
    if (!program || !program->isCompiled())
        return;
    TqsObjectOwner::Scope owner(&m_owner);
    TqsRunControl::CodeClock clock;
    try {
        // Inside a print the run goes on across programs; outside, the program's run is its own.
        program->Execute();
        TqsRunControl::checkClock(); // the last look before the report goes on
    } catch (const EqsStopped&) {
        // A stop passes through unchanged; any other failure is wrapped with the program's name.
        throw;
    } catch (const std::exception& error) {
        throw runError(program->ProgramName, error);
    }
}

ECodeError TqsCodeModule::runError(const QByteArray& programName, const std::exception& error)
{
    return ECodeError(message(926, programName) + QStringLiteral("\r\n") + QString::fromUtf8(error.what()));
}

// Order: the build, then the global programs; any failure drops the run and passes the error on.
void TqsCodeModule::BeforePrint()
{
    if (m_running) {
        // A run that ended by an error never saw its end: its destroy program runs, its limits
        // are no longer looked at.
        TqsRunControl::abandonRun();
        m_ownsRun = false;
        AfterPrint();
    }
    m_built = false;
    TqsRunControl::beginRun();
    m_ownsRun = true;
    try {
        BuildAll(true);
        startGlobals();
    } catch (...) {
        dropRun();
        throw;
    }
}

// This module's global programs, then those of the sub-report modules.
void TqsCodeModule::startGlobals()
{
    // m_running is set before any program runs, so AfterPrint can end a run that failed partway;
    // sub-modules start after this module's create program.
    m_running = true;
    ExecuteProgram(m_const);
    ExecuteProgram(m_var);
    ExecuteProgram(m_create);
    for (const auto& sub : m_subModules)
        sub->startGlobals();
}

// A run is abandoned only by the module that began it; objects made by the scripts are freed, in
// every sub-module too.
void TqsCodeModule::dropRun()
{
    if (m_ownsRun)
        TqsRunControl::abandonRun();
    m_ownsRun = false;
    m_running = false;
    m_owner.freeAll();
    for (const auto& sub : m_subModules)
        sub->dropRun();
}

// Sub-modules end in reverse order and the first failure is kept; the destroy program still runs,
// End drops the run even if it throws, and endRun is reached only on a clean end.
void TqsCodeModule::AfterPrint()
{
    if (!m_running)
        return;
    struct End {
        TqsCodeModule& m;
        ~End() { m.dropRun(); }
    } end{*this};
    // The sub-reports end first; a failure there still ends this module, then passes on.
    std::exception_ptr failure;
    for (auto it = m_subModules.rbegin(); it != m_subModules.rend(); ++it) {
        try {
            (*it)->AfterPrint();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    ExecuteProgram(m_destroy);
    if (failure)
        std::rethrow_exception(failure);
    if (m_ownsRun) {
        m_ownsRun = false;
        TqsRunControl::endRun(); // the run's last look at its limits
    }
}

// AfterFiring frees the handler once eventArrived returns or throws, if the handler asks for it.
bool TqsCodeModule::fireEvent(TqsEventHandler* handler, TqsMethodParams& params)
{
    struct AfterFiring {
        TqsCodeModule& m;
        TqsEventHandler* h;
        ~AfterFiring()
        {
            if (h->freeAfterFiring())
                m.freeHandler(h);
        }
    } after{*this, handler};
    return handler->eventArrived(params);
}

void TqsCodeModule::freeHandler(TqsEventHandler* handler)
{
    RemoveProgram(handler);
    delete handler;
}

// Works on a copy, because freeHandler erases from m_locals; a handler that is firing is told
// instead of deleted.
void TqsCodeModule::componentRemoved(const QByteArray& componentName)
{
    m_built = false;
    const std::vector<TqsProgram*> locals = m_locals;
    for (TqsProgram* p : locals) {
        auto* h = dynamic_cast<TqsEventHandler*>(p);
        if (!h || !same(h->ComponentName, componentName))
            continue;
        if (h->isFiring())
            h->componentRemoved();
        else
            freeHandler(h);
    }
}

void TqsCodeModule::componentRenamed(const QByteArray& oldName, const QByteArray& newName)
{
    for (TqsProgram* p : m_locals) {
        auto* h = dynamic_cast<TqsEventHandler*>(p);
        if (h && same(h->ComponentName, oldName))
            h->componentRenamed(newName);
    }
}

// Works on a copy, because freeHandler erases from m_locals; handlers for OnFormat are deleted.
void TqsCodeModule::FixupProgramReferences()
{
    if (!m_enabled)
        return;
    const std::vector<TqsProgram*> locals = m_locals;
    for (TqsProgram* p : locals) {
        auto* h = dynamic_cast<TqsEventHandler*>(p);
        if (!h)
            continue;
        if (same(h->EventName, "OnFormat")) {
            if (warn)
                warn(QStringLiteral("The QSP OnFormat event is no longer supported.\r\nThe QSP code associated with "
                                    "this event will be deleted."));
            freeHandler(h);
            continue;
        }
        h->Loaded();
        if (!h->GetComponent()) {
            // A missing component is retried without its last character, so "Memo11" can rebind to
            // "Memo1"; an empty name stays empty.
            const QByteArray shorter = h->ComponentName.chopped(qMin<qsizetype>(1, h->ComponentName.size()));
            if (!shorter.isEmpty() && FindUserObject(shorter)) {
                if (warn)
                    warn(QStringLiteral("Event handler %1 rebound from component %2 to %3")
                             .arg(QString::fromUtf8(h->ProgramName), QString::fromUtf8(h->ComponentName),
                                  QString::fromUtf8(shorter)));
                h->SetComponentName(shorter);
            }
        }
        const TqsObjectRef component = h->GetComponent();
        QString problem;
        if (!component)
            problem = QStringLiteral("Unable to load %1 code for %2, no object with this name found.")
                          .arg(QString::fromUtf8(h->EventName), QString::fromUtf8(h->ComponentName));
        else if (!TqsClassManager::IsValidEvent(component.className, h->EventName))
            problem = QStringLiteral("Unable to load %1 code for %2, \r\n%1 is not a valid event for a %3.")
                          .arg(QString::fromUtf8(h->EventName), QString::fromUtf8(h->ComponentName),
                               QString::fromUtf8(component.className));
        if (!problem.isEmpty()) {
            if (warn)
                warn(problem);
            // A handler whose component is still missing, or whose event that class does not have,
            // is deleted.
            freeHandler(h);
        }
    }
}

} // namespace cave::qs
