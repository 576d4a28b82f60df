// What a code module needs of the report it belongs to, and the module lists built over a
// report and its sub-reports. The report engine implements the interface for its reports;
// tests implement it with small stand-ins.
#pragma once

#include "qsObjectTable.h"

#include "TqlDesignState.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace cave::qs {

class TqsCodeModule;

class TqsModuleReport {
  public:
    virtual ~TqsModuleReport() = default;

    virtual report::TqlDesignStates designState() const = 0;
    // True while the report is being loaded from a template or read from a stream.
    virtual bool isLoading() const = 0;
    // A child report: the name of its sub-report component ("" for the main report).
    virtual QByteArray name() const = 0;
    // A child report: its sub-report component's caption; the main report: the engine's
    // own text for it.
    virtual QString caption() const = 0;
    // The report holding this child report's sub-report component (none for the main one).
    virtual TqsModuleReport* parentReport() const = 0;
    // The child reports of the first-level sub-reports, in layout order.
    virtual std::vector<TqsModuleReport*> childReports() const = 0;
    // The module registered with this report (none without one).
    virtual TqsCodeModule* codeModule() const = 0;
    // A component of the report by name (case-insensitive).
    virtual TqsObjectRef findObject(const QByteArray& name) const = 0;
    // The module's registration: a registered module receives the report's EventNotify
    // and DSChanged calls.
    virtual void registerModule(TqsCodeModule* module) = 0;
    virtual void unregisterModule(TqsCodeModule* module) = 0;
};

// A module with the caption shown for it.
struct TqsModuleEntry {
    QString caption;
    TqsCodeModule* module = nullptr;
    friend bool operator==(const TqsModuleEntry&, const TqsModuleEntry&) = default;
};
using TqsModuleList = std::vector<TqsModuleEntry>;

// The report's code module, or none.
TqsCodeModule* qsGetCodeModule(const TqsModuleReport* report);
// The module and those of its parent reports, the outermost first.
void qsBuildParentCodeModuleList(TqsCodeModule* module, TqsModuleList& list);
// The modules of the sub-reports at every level (sub-reports without a module left out).
void qsBuildChildCodeModuleList(const TqsModuleReport* report, TqsModuleList& list);
// The same for the first-level sub-reports only.
void qsBuildFirstLevelChildCodeModuleList(const TqsModuleReport* report, TqsModuleList& list);

} // namespace cave::qs
