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

#include "ReportProgress.h"
#include "TqlReport.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace cave::scriptrt {

using namespace cave::qs;
using namespace cave::report;

namespace {

constexpr EventKind kKinds[] = {EventKind::BeforePrint, EventKind::BeforeGenerate, EventKind::OnPrint,
                                EventKind::OnGetText,   EventKind::EndFirstPass,   EventKind::AfterPrint};

// ShowMessage and MessageBeep of the code as the report library shows them. The boxes of one
// run are counted, so that code showing them in a loop cannot keep the user answering.
class UserCalls final : public TqsHost {
  public:
    explicit UserCalls(const ScriptRun& run) : m_run(run) {}
    void startRun() { m_shown = 0; }
    void showMessage(const QByteArray& text) override
    {
        if (!m_run.showMessage)
            return;
        if (++m_shown > ScriptRun::maxMessages)
            throw ECodeError(QStringLiteral("Message limit reached: the code showed more than %1 messages")
                                 .arg(ScriptRun::maxMessages));
        const QString shown = qsQuoted(text, ScriptRun::maxMessageBytes);
        if (!m_run.showMessage(shown, m_shown > ScriptRun::messagesBeforeOffer))
            throw EqsStopped();
    }
    void messageBeep() override
    {
        if (m_run.messageBeep)
            m_run.messageBeep();
    }

  private:
    ScriptRun m_run;
    int m_shown = 0;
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
    if (run.maxWrittenBytes > 0)
        limits.written = run.maxWrittenBytes;
    return limits;
}

// The warnings of one attach, bounded: a text repeated is kept a few times, the rest counted.
class WarningLog {
  public:
    explicit WarningLog(AttachStatus& status) : m_status(status) {}
    // The count of the warnings left out, as the last line.
    void finish()
    {
        if (m_dropped > 0)
            m_status.warnings << QStringLiteral("%1 further warnings not shown").arg(m_dropped);
        m_dropped = 0;
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;
    void add(const QString& text)
    {
        int& seen = m_seen[text];
        if (seen >= AttachStatus::maxRepeats || m_status.warnings.size() >= AttachStatus::maxWarnings) {
            ++m_dropped;
            return;
        }
        ++seen;
        m_status.warnings << text;
    }
    std::function<void(const QString&)> sink()
    {
        return [this](const QString& text) { add(text); };
    }

  private:
    AttachStatus& m_status;
    QHash<QString, int> m_seen;
    qint64 m_dropped = 0;
};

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
        user.startRun();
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
        if (kind == EventKind::OnGetText && event.text) {
            // The text handed to the report is the handler's value: the report's copy (two bytes
            // a character at most) needs room within the run's limit before it is made.
            try {
                TqsRunControl::roomFor(2 * qint64(text.size()));
            } catch (const std::exception& error) {
                throw TqsCodeModule::runError(handler->ProgramName, error);
            }
            *event.text = QString::fromUtf8(text);
        }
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
        try {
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
        } catch (const EqsStopped&) {
            throw ReportCancelled(); // stopped from a box of the code: as the wait window's Cancel
        }
    });
}

// Attaches every module to its layout while the tree counts as loading, then loads the
// main module, which builds the whole tree and fixes up the handlers of every module.
void attachToReportTree(Attachment& att, WarningLog& log)
{
    TqlReport& report = att.report();
    att.host = std::make_unique<ReportModuleHost>(
        report, report.name(), [](TqlComponent& c) { return qsReportObject(&c, qsReportClassName(c)); });
    const std::vector<TqsCodeModule*> modules = att.modules.modules();
    for (TqsCodeModule* m : modules) {
        ReportModuleHost* host = att.host->hostOf(*att.modules.reportOf(m));
        host->setLoading(true);
        m->warn = log.sink();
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

QString ScriptFolders::scriptTemp() const
{
    if (temp.isEmpty())
        return {};
    return QDir(temp).filePath(QStringLiteral("cave-scripts-%1").arg(::getuid())) + QLatin1Char('/');
}

namespace {

constexpr qint64 kFolderBytes = qint64(256) * 1024 * 1024; // what each write folder may hold

QStringList present(std::initializer_list<QString> folders)
{
    QStringList out;
    for (const QString& f : folders) {
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

// The code's temporary folder, made when missing and closed to others (mode 0700); "" when it
// cannot be made, or when what stands there is not a folder of the user's own (a link, another
// user's folder): it is then not used.
QString privateTemp(const ScriptFolders& folders)
{
    const QString folder = folders.scriptTemp();
    if (folder.isEmpty())
        return {};
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return {};
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return folder;
}

TqsFileRules rulesOf(const ScriptFolders& folders, const ScriptRun& run)
{
    TqsFileRules rules{present({folders.reports, folders.images}), present({folders.scripts(), privateTemp(folders)}),
                       present({folders.program, folders.data, folders.temp}), present({folders.labelPictures})};
    rules.folderBytes = run.maxFolderBytes > 0 ? run.maxFolderBytes : kFolderBytes;
    return rules;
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
    TqsFileAccess::setRules(rulesOf(folders, run));
    auto att = std::make_shared<Attachment>(report, run);
    WarningLog log(status);
    if (!att->modules.read(&status.message, log.sink())) {
        status.ok = false;
        log.finish();
        return status;
    }
    // The module is built here: compiling is code time, within the run's limits.
    TqsRunControl::setLimits(att->limits);
    try {
        attachToReportTree(*att, log);
    } catch (const std::exception& error) {
        status.ok = false;
        status.message = QString::fromUtf8(error.what());
        log.finish();
        return status;
    }
    std::vector<TqlComponent*> all = report.components();
    all.push_back(&report);
    for (TqlComponent* c : all) {
        for (EventKind kind : kKinds)
            bindEvent(att, *c, kind);
    }
    log.finish();
    return status;
}

} // namespace cave::scriptrt
