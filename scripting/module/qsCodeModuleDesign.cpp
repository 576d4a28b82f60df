// Code modules: the report they belong to, its design state, and loading.
#include "qsCodeModule.h"

#include <exception>

namespace cave::qs {

using report::TqlDesignState;
using report::TqlDesignStates;

void TqsCodeModule::SetReport(TqsModuleReport* report)
{
    // The run of the previous report ends first; its error is passed on once the module
    // sits with the new report, so that no report keeps a module it lost.
    std::exception_ptr runError;
    if (m_running) {
        try {
            AfterPrint();
        } catch (...) {
            runError = std::current_exception();
        }
    }
    if (m_report) {
        m_report->unregisterModule(this);
        if (m_lookupFromReport)
            objectLookup = nullptr;
        m_lookupFromReport = false;
    }
    m_report = report;
    if (report) {
        report->registerModule(this);
        if (!objectLookup) {
            objectLookup = [report](const QByteArray& name) { return report->findObject(name); };
            m_lookupFromReport = true;
        }
        subReportName = report->parentReport() ? report->name() : QByteArray();
        m_designState = report->designState();
        updateEmptyState();
        m_enabled = !m_designState.has(TqlDesignState::CodeSuspended);
        if (!report->isLoading() && m_enabled) {
            FixupProgramReferences();
            if (m_buildOnLoad)
                BuildAll(false);
        }
    }
    if (runError)
        std::rethrow_exception(runError);
}

void TqsCodeModule::DSChanged(TqlDesignStates state)
{
    const bool suspended = state.has(TqlDesignState::CodeSuspended);
    const bool changed = suspended == m_enabled;
    m_designState = state;
    updateEmptyState();
    if (!changed)
        return;
    m_enabled = !suspended;
    if (m_enabled)
        resumeCode();
}

void TqsCodeModule::resumeCode()
{
    if (m_buildOnLoad)
        BuildAll(false);
    FixupProgramReferences();
}

void TqsCodeModule::updateEmptyState()
{
    m_designState.set(TqlDesignState::Empty, allPrograms().empty());
}

void TqsCodeModule::Loaded()
{
    if (parentModule())
        return; // the main report's module loads the whole tree
    if (m_buildOnLoad)
        BuildAll(false);
    FixupProgramReferences();
    std::vector<TqsCodeModule*> subs = firstLevelSubModules();
    for (size_t i = 0; i < subs.size(); ++i) { // every level, the nearer first
        subs[i]->FixupProgramReferences();
        const std::vector<TqsCodeModule*> below = subs[i]->firstLevelSubModules();
        subs.insert(subs.end(), below.begin(), below.end());
    }
}

void TqsCodeModule::EventNotify(int eventId)
{
    if (eventId == qsBeforePrintEvent)
        BeforePrint();
    else if (eventId == qsAfterPrintEvent)
        AfterPrint();
}

} // namespace cave::qs
