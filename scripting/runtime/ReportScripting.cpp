// Attaching the code modules of a report: handler binding and print runs.
#include "ReportScripting.h"

#include "ReportClasses.h"
#include "ReportModuleHost.h"
#include "ReportModules.h"
#include "qsCodeModule.h"
#include "qsFileAccess.h"

#include "TqlReport.h"

#include <memory>

namespace cave::scriptrt {

using namespace cave::qs;
using namespace cave::report;

namespace {

constexpr EventKind kKinds[] = {EventKind::BeforePrint, EventKind::BeforeGenerate, EventKind::OnPrint,
                                EventKind::OnGetText,   EventKind::EndFirstPass,   EventKind::AfterPrint};

// The modules of one report layout, shared by the handlers bound to its components.
struct Attachment {
    explicit Attachment(TqlReport& r) : modules(r) {}
    // The report tree the modules are attached to; it outlives them.
    std::unique_ptr<ReportModuleHost> host;
    ReportModules modules;

    TqlReport& report() const { return modules.report(); }

    // The modules with a handler for the event that finds this very component.
    std::vector<TqsCodeModule*> handling(TqlComponent& c, EventKind kind) const
    {
        std::vector<TqsCodeModule*> out;
        const QByteArray name = c.name().toUtf8();
        for (TqsCodeModule* m : modules.modules()) {
            if (m->GetEventHandlerForComponent(name, qsReportEventName(kind)) && m->FindUserObject(name).pointer == &c)
                out.push_back(m);
        }
        return out;
    }

    static void fireScript(TqsCodeModule& m, TqlComponent& c, EventKind kind, ReportEvent& event)
    {
        TqsEventHandler* handler = m.GetEventHandlerForComponent(c.name().toUtf8(), qsReportEventName(kind));
        if (!handler)
            return;
        TqsMethodParams params;
        QByteArray text;
        if (kind == EventKind::OnGetText && event.text) {
            text = event.text->toUtf8();
            params.add(dtString, &text);
        }
        m.fireEvent(handler, params);
        if (kind == EventKind::OnGetText && event.text)
            *event.text = QString::fromUtf8(text);
    }

    void fireNamed(TqlComponent& c, EventKind kind, const QString& name, ReportEvent& event)
    {
        if (name.isEmpty())
            return;
        const EventHandler handler = report().handlers().find(name);
        if (!handler)
            throw ReportError(
                QStringLiteral("Unknown event handler \"%1\" (%2 of %3)").arg(name, eventKindName(kind), c.name()));
        handler(event);
    }
};

// Binds one event of a component: the module's run around the report's own events, the
// host's named handler, and the scripts' handlers (the main report's module first).
void bindEvent(const std::shared_ptr<Attachment>& att, TqlComponent& c, EventKind kind)
{
    const bool isReport = &c == &att->report();
    const bool runs = isReport && (kind == EventKind::BeforePrint || kind == EventKind::AfterPrint);
    const std::vector<TqsCodeModule*> modules = att->handling(c, kind);
    if (!runs && modules.empty())
        return;
    const QString named = c.eventHandlerName(kind);
    TqlComponent* component = &c;
    c.setEventHandler(kind, [att, component, kind, named, isReport, modules](ReportEvent& event) {
        const auto fireScripts = [&] {
            for (TqsCodeModule* m : modules)
                Attachment::fireScript(*m, *component, kind, event);
        };
        if (isReport && kind == EventKind::BeforePrint)
            att->modules.main().EventNotify(qsBeforePrintEvent);
        if (kind == EventKind::AfterPrint) {
            fireScripts();
            att->fireNamed(*component, kind, named, event);
            if (isReport)
                att->modules.main().EventNotify(qsAfterPrintEvent);
            return;
        }
        att->fireNamed(*component, kind, named, event);
        fireScripts();
    });
}

// Attaches every module to its layout while the tree counts as loading, then loads the
// main module, which builds the whole tree and fixes up the handlers of every module.
void attachToReportTree(Attachment& att, AttachStatus& status)
{
    TqlReport& report = att.report();
    att.host = std::make_unique<ReportModuleHost>(report, report.name(), [](TqlComponent& c) {
        return TqsObjectTable::resolve(TqsObjectTable::add(&c, qsReportClassName(c)));
    });
    const std::vector<TqsCodeModule*> modules = att.modules.modules();
    for (TqsCodeModule* m : modules) {
        ReportModuleHost* host = att.host->hostOf(*att.modules.reportOf(m));
        host->setLoading(true);
        m->warn = [&status](const QString& text) { status.warnings << text; };
        m->SetReport(host);
    }
    for (TqsCodeModule* m : modules)
        att.host->hostOf(*att.modules.reportOf(m))->setLoading(false);
    att.modules.main().Loaded();
    for (TqsCodeModule* m : modules)
        m->warn = nullptr;
}

} // namespace

QStringList ScriptFolders::list() const
{
    QStringList out;
    for (const QString& f : {reports, images, data, labelPictures, temp}) {
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

QByteArray storedProgramStream(const TqlCustomReport& report)
{
    return qsStoredStream(report);
}

AttachStatus attachCodeModule(TqlReport& report, const ScriptFolders& folders)
{
    AttachStatus status;
    if (!qsCarriesCode(report))
        return status;
    qsRegisterReportClasses();
    TqsFileAccess::setAllowedFolders(folders.list());
    auto att = std::make_shared<Attachment>(report);
    if (!att->modules.read(&status.message)) {
        status.ok = false;
        return status;
    }
    attachToReportTree(*att, status);
    std::vector<TqlComponent*> all = report.components();
    all.push_back(&report);
    for (TqlComponent* c : all) {
        for (EventKind kind : kKinds)
            bindEvent(att, *c, kind);
    }
    return status;
}

} // namespace cave::scriptrt
