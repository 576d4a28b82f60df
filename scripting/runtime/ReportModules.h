// The code modules of one report layout: the main report's and, below it, one for every
// sub-report that carries code (at any level), each answering its programs' questions
// about report objects. Shared by the run-time and the rtm-code tool.
#pragma once

#include "qsCodeModule.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace cave::report {
class TqlComponent;
class TqlCustomReport;
class TqlDBPipeline;
class TqlReport;
} // namespace cave::report

namespace cave::scriptrt {

// The "ProgramStream" of a report's (or sub-report's) code object (empty without one).
QByteArray qsStoredStream(const report::TqlCustomReport& report);
// Whether the report or one of its sub-reports at any level carries code.
bool qsCarriesCode(const report::TqlCustomReport& report);

class ReportModules {
  public:
    explicit ReportModules(report::TqlReport& report);
    ~ReportModules();
    ReportModules(const ReportModules&) = delete;
    ReportModules& operator=(const ReportModules&) = delete;

    // Makes the modules and reads their streams; false with the read error (a
    // sub-report's error starts with its name). Entries skipped while reading are told to
    // `warn`.
    [[nodiscard]] bool read(QString* error, const std::function<void(const QString&)>& warn = {});

    report::TqlReport& report() const { return m_report; }
    qs::TqsCodeModule& main() { return m_main; }
    // Every module, the main report's first and parents before their sub-reports.
    std::vector<qs::TqsCodeModule*> modules() const;
    // The module of a report (main or child), or none.
    qs::TqsCodeModule* moduleOf(const report::TqlCustomReport& report) const;
    // The report (main or child) of a module of this tree, or none.
    const report::TqlCustomReport* reportOf(const qs::TqsCodeModule* module) const;

  private:
    struct Scope;
    bool readTree(qs::TqsCodeModule& module, const report::TqlCustomReport& report, QString* error,
                  const std::function<void(const QString&)>& warn);

    report::TqlReport& m_report;
    qs::TqsCodeModule m_main;
    std::vector<std::unique_ptr<Scope>> m_scopes;
    std::vector<const report::TqlDBPipeline*> m_pipelines;
};

} // namespace cave::scriptrt
