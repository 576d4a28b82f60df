// Code modules over the report tree: parent and sub-report modules, and the module lists.
#include "qsCodeModule.h"

#include <algorithm>

namespace cave::qs {

namespace {

// The module of the nearest report above `report` that has one.
TqsCodeModule* nearestModuleAbove(const TqsModuleReport* report)
{
    for (const TqsModuleReport* r = report ? report->parentReport() : nullptr; r; r = r->parentReport()) {
        if (TqsCodeModule* module = r->codeModule())
            return module;
    }
    return nullptr;
}

QString captionOf(const TqsCodeModule* module)
{
    return module->report() ? module->report()->caption() : QString::fromUtf8(module->subReportName);
}

void addChildModules(const TqsModuleReport* report, TqsModuleList& list, bool everyLevel)
{
    if (!report)
        return;
    for (const TqsModuleReport* child : report->childReports()) {
        if (TqsCodeModule* module = child->codeModule())
            list.push_back({child->caption(), module});
        if (everyLevel)
            addChildModules(child, list, true);
    }
}

// The modules of the child reports; a child report without a module passes on those of its
// own child reports.
void addNearestModulesBelow(const TqsModuleReport* report, std::vector<TqsCodeModule*>& subs)
{
    for (const TqsModuleReport* child : report->childReports()) {
        TqsCodeModule* module = child->codeModule();
        if (!module)
            addNearestModulesBelow(child, subs);
        else if (std::find(subs.begin(), subs.end(), module) == subs.end())
            subs.push_back(module);
    }
}

} // namespace

TqsCodeModule* TqsCodeModule::parentModule() const
{
    return m_parent ? m_parent : nearestModuleAbove(m_report);
}

std::vector<TqsCodeModule*> TqsCodeModule::firstLevelSubModules() const
{
    std::vector<TqsCodeModule*> subs;
    for (const auto& sub : m_subModules)
        subs.push_back(sub.get());
    if (m_report)
        addNearestModulesBelow(m_report, subs);
    return subs;
}

TqsCodeModule* qsGetCodeModule(const TqsModuleReport* report)
{
    return report ? report->codeModule() : nullptr;
}

void qsBuildParentCodeModuleList(TqsCodeModule* module, TqsModuleList& list)
{
    for (TqsCodeModule* m = module; m; m = m->parentModule())
        list.insert(list.begin(), {captionOf(m), m});
}

void qsBuildChildCodeModuleList(const TqsModuleReport* report, TqsModuleList& list)
{
    addChildModules(report, list, true);
}

void qsBuildFirstLevelChildCodeModuleList(const TqsModuleReport* report, TqsModuleList& list)
{
    addChildModules(report, list, false);
}

} // namespace cave::qs
