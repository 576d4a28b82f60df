// Attaching the code modules of a report: handler binding and print runs.
#include "ReportScripting.h"

#include "ReportClasses.h"
#include "ReportModuleHost.h"
#include "ReportModules.h"
#include "ReportObjects.h"
#include "qsCodeModule.h"
#include "qsFileAccess.h"
#include "qsHost.h"
#include "qsRunControl.h"

#include "TqlReport.h"

#include <QDir>

#include <memory>

namespace cave::scriptrt {

using namespace cave::qs;
using namespace cave::report;

namespace {

constexpr EventKind kKinds[] = {EventKind::BeforePrint, EventKind::BeforeGenerate, EventKind::OnPrint,
                                EventKind::OnGetText,   EventKind::EndFirstPass,   EventKind::AfterPrint};

// ShowMessage and MessageBeep of the code as the report library shows them.
class UserCalls final : public TqsHost {
  public:
    explicit UserCalls(const ScriptRun& run) : m_run(run) {}
    void showMessage(const QByteArray& text) override
    {
        if (m_run.showMessage)
            m_run.showMessage(QString::fromUtf8(text));
    }
    void messageBeep() override
    {
        if (m_run.messageBeep)
            m_run.messageBeep();
    }

  private:
    ScriptRun m_run;
};

TqsRunLimits limitsOf(const ScriptRun& run)
{
    TqsRunLimits limits;
    if (run.maxObjects > 0)
        limits.objects = run.maxObjects;
    if (run.maxBytes > 0)
        limits.bytes = run.maxBytes;
    if (run.maxMilliseconds > 0)
        limits.milliseconds = run.maxMilliseconds;
    return limits;
}

// The modules of one report layout, shared by the handlers bound to its components.
struct Attachment {
    Attachment(TqlReport& r, const ScriptRun& run) : modules(r), user(run), limits(limitsOf(run)) {}
    ~Attachment()
    {
        if (qsHost() == &user)
            qsSetHost(nullptr);
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // A print run starts: the code's limits and user calls are this layout's.
    void startRun()
    {
        qsSetHost(&user);
        TqsRunControl::setLimits(limits);
        modules.main().EventNotify(qsBeforePrintEvent);
    }

    // The report tree the modules are attached to; it outlives them.
    std::unique_ptr<ReportModuleHost> host;
    ReportModules modules;
    UserCalls user;
    TqsRunLimits limits;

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
            att->startRun();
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
    att.host = std::make_unique<ReportModuleHost>(
        report, report.name(), [](TqlComponent& c) { return qsReportObject(&c, qsReportClassName(c)); });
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

QString ScriptFolders::scripts() const
{
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Scripts")) + QLatin1Char('/');
}

namespace {

QStringList present(std::initializer_list<QString> folders)
{
    QStringList out;
    for (const QString& f : folders) {
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

TqsFileRules rulesOf(const ScriptFolders& folders)
{
    return {present({folders.reports, folders.images, folders.labelPictures}),
            present({folders.scripts(), folders.temp}), present({folders.program, folders.data})};
}

} // namespace

QByteArray storedProgramStream(const TqlCustomReport& report)
{
    return qsStoredStream(report);
}

AttachStatus attachCodeModule(TqlReport& report, const ScriptFolders& folders, const ScriptRun& run)
{
    AttachStatus status;
    if (!qsCarriesCode(report))
        return status;
    qsRegisterReportClasses();
    if (!folders.scripts().isEmpty())
        QDir().mkpath(folders.scripts());
    TqsFileAccess::setRules(rulesOf(folders));
    auto att = std::make_shared<Attachment>(report, run);
    const auto warn = [&status](const QString& text) { status.warnings << text; };
    if (!att->modules.read(&status.message, warn)) {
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
