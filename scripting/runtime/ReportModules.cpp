// The module tree of a report layout and the objects its programs find.
#include "ReportModules.h"

#include "ReportClasses.h"
#include "ReportObjects.h"

#include "TqlReport.h"

#include <QJsonObject>

#include <algorithm>

namespace cave::scriptrt {

using namespace cave::qs;
using namespace cave::report;

QByteArray qsStoredStream(const TqlCustomReport& report)
{
    const QString text = report.codeModule().value(QStringLiteral("ProgramStream")).toString();
    return QByteArray::fromBase64(text.toLatin1());
}

bool qsCarriesCode(const TqlCustomReport& report)
{
    if (!qsStoredStream(report).isEmpty())
        return true;
    const std::vector<TqlSubReport*> subs = report.subReports();
    return std::any_of(subs.begin(), subs.end(), [](TqlSubReport* s) { return qsCarriesCode(s->report()); });
}

// A module, its report, and the report's components by lower-case name (sub-reports'
// included; the main report also by its own name).
struct ReportModules::Scope {
    TqsCodeModule* module;
    const TqlCustomReport* report;
    QHash<QByteArray, TqlComponent*> components;

    Scope(TqsCodeModule& m, const TqlCustomReport& r) : module(&m), report(&r)
    {
        for (TqlComponent* c : r.components())
            components.insert(c->name().toUtf8().toLower(), c);
    }

    TqsObjectRef lookup(const QByteArray& name) const
    {
        TqlComponent* c = components.value(name.toLower());
        return c ? qsReportObject(c, qsReportClassName(*c)) : TqsObjectRef();
    }
};

ReportModules::ReportModules(TqlReport& report) : m_report(report)
{
}

ReportModules::~ReportModules()
{
    for (const auto& scope : m_scopes) {
        scope->module->objectLookup = nullptr;
        scope->module->pipelineLookup = nullptr;
    }
    // The scripts' handles die with the layout (the engine also drops those of each object it
    // destroys). The report may be gone already: only the pointers noted are used.
    if (!m_scopes.empty()) {
        for (TqlComponent* c : std::as_const(m_scopes.front()->components))
            qsForgetReportObject(c);
    }
    for (const TqlDBPipeline* p : m_pipelines)
        qsForgetReportObject(p);
}

bool ReportModules::read(QString* error, const std::function<void(const QString&)>& warn)
{
    for (const auto& p : m_report.pipelines())
        m_pipelines.push_back(p.get());
    if (!readTree(m_main, m_report, error, warn))
        return false;
    m_scopes.front()->components.insert(m_report.name().toUtf8().toLower(), &m_report);
    return true;
}

// Reads a report's stream into its module, then gives each sub-report that carries code
// (itself or below it) a module of its own under this one.
bool ReportModules::readTree(TqsCodeModule& module, const TqlCustomReport& report, QString* error,
                             const std::function<void(const QString&)>& warn)
{
    m_scopes.push_back(std::make_unique<Scope>(module, report));
    const Scope* scope = m_scopes.back().get();
    module.objectLookup = [scope](const QByteArray& name) { return scope->lookup(name); };
    module.pipelineLookup = [root = &m_report](const QByteArray& name) {
        TqlDBPipeline* p = root->findPipeline(QString::fromUtf8(name));
        return p ? qsReportObject(p, "TqlDBPipeline") : TqsObjectRef();
    };
    if (const QByteArray stream = qsStoredStream(report); !stream.isEmpty()) {
        QString why;
        module.warn = warn;
        const bool read = module.readProgramStream(stream, &why);
        module.warn = nullptr;
        if (!read) {
            *error = module.subReportName.isEmpty()
                         ? why
                         : QStringLiteral("%1: %2").arg(QString::fromUtf8(module.subReportName), why);
            return false;
        }
    }
    for (TqlSubReport* sub : report.subReports()) {
        if (qsCarriesCode(sub->report()) &&
            !readTree(module.addSubReportModule(sub->name().toUtf8()), sub->report(), error, warn))
            return false;
    }
    return true;
}

std::vector<TqsCodeModule*> ReportModules::modules() const
{
    std::vector<TqsCodeModule*> out;
    for (const auto& scope : m_scopes)
        out.push_back(scope->module);
    return out;
}

TqsCodeModule* ReportModules::moduleOf(const TqlCustomReport& report) const
{
    for (const auto& scope : m_scopes) {
        if (scope->report == &report)
            return scope->module;
    }
    return nullptr;
}

const TqlCustomReport* ReportModules::reportOf(const TqsCodeModule* module) const
{
    for (const auto& scope : m_scopes) {
        if (scope->module == module)
            return scope->report;
    }
    return nullptr;
}

} // namespace cave::scriptrt
