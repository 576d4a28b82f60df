// The engine's reports as code modules see them: one host per layout (the main report and
// the child report of every sub-report), made as a tree from the main report. The engine
// keeps no design state or loading flag of its own, so the host keeps them and passes
// design-state changes on to its module. Loading a template replaces the layout: make the
// tree again afterwards.
#pragma once

#include "qsModuleReport.h"

#include <functional>
#include <memory>

namespace cave::report {
class TqlComponent;
class TqlCustomReport;
class TqlReport;
} // namespace cave::report

namespace cave::scriptrt {

class ReportModuleHost final : public qs::TqsModuleReport {
  public:
    // The script object of a component (registered in the object table by the caller).
    using ObjectOf = std::function<qs::TqsObjectRef(report::TqlComponent&)>;

    ReportModuleHost(report::TqlReport& report, QString mainCaption, ObjectOf objectOf);
    ~ReportModuleHost() override;

    report::TqlCustomReport& layout() const { return m_layout; }
    // The host of a layout of this tree (none when it is not part of it).
    ReportModuleHost* hostOf(const report::TqlCustomReport& layout);
    void setDesignState(report::TqlDesignStates state);
    void setLoading(bool on) { m_loading = on; }

    report::TqlDesignStates designState() const override { return m_state; }
    bool isLoading() const override { return m_loading; }
    QByteArray name() const override;
    QString caption() const override;
    TqsModuleReport* parentReport() const override { return m_parent; }
    std::vector<TqsModuleReport*> childReports() const override;
    qs::TqsCodeModule* codeModule() const override { return m_module; }
    qs::TqsObjectRef findObject(const QByteArray& name) const override;
    void registerModule(qs::TqsCodeModule* module) override { m_module = module; }
    void unregisterModule(qs::TqsCodeModule* module) override;

  private:
    ReportModuleHost(report::TqlCustomReport& layout, ReportModuleHost* parent, const ObjectOf& objectOf);
    void addChildren();

    report::TqlCustomReport& m_layout;
    ReportModuleHost* m_parent = nullptr;
    QString m_mainCaption;
    ObjectOf m_objectOf;
    std::vector<std::unique_ptr<ReportModuleHost>> m_children;
    qs::TqsCodeModule* m_module = nullptr;
    report::TqlDesignStates m_state;
    bool m_loading = false;
};

} // namespace cave::scriptrt
