// Attaching a code module to a report: object lookup, handler binding, print runs.
#include "ReportScripting.h"

#include "ReportClasses.h"
#include "qsCodeModule.h"
#include "qsFileAccess.h"

#include "TqlReport.h"

#include <QHash>
#include <QJsonObject>

#include <memory>

namespace cave::scriptrt {

using namespace cave::qs;
using namespace cave::report;

namespace {

constexpr EventKind kKinds[] = {EventKind::BeforePrint, EventKind::BeforeGenerate, EventKind::OnPrint,
                                EventKind::OnGetText,   EventKind::EndFirstPass,   EventKind::AfterPrint};

// The module of one report layout, shared by the handlers bound to its components.
struct Attachment {
    TqsCodeModule module;
    TqlReport* report = nullptr;
    QHash<QByteArray, TqlComponent*> components; // by lower-case name

    ~Attachment()
    {
        module.objectLookup = nullptr;
        for (TqlComponent* c : std::as_const(components)) {
            TqsObjectTable::removePointer(c); // the scripts' handles die with the layout
            qsForgetFont(c);
        }
    }

    TqsObjectRef lookup(const QByteArray& name) const
    {
        TqlComponent* c = components.value(name.toLower());
        if (!c)
            return {};
        const QByteArray cls = qsReportClassName(*c);
        return TqsObjectTable::resolve(TqsObjectTable::add(c, cls));
    }

    void fireScript(TqlComponent& c, EventKind kind, ReportEvent& event)
    {
        TqsEventHandler* handler = module.GetEventHandlerForComponent(c.name().toUtf8(), qsReportEventName(kind));
        if (!handler)
            return;
        TqsParamList params;
        QByteArray text;
        if (kind == EventKind::OnGetText && event.text) {
            text = event.text->toUtf8();
            params.add(dtString, &text);
        }
        module.fireEvent(handler, params);
        if (kind == EventKind::OnGetText && event.text)
            *event.text = QString::fromUtf8(text);
    }

    void fireNamed(TqlComponent& c, EventKind kind, const QString& name, ReportEvent& event)
    {
        if (name.isEmpty())
            return;
        const EventHandler handler = report->handlers().find(name);
        if (!handler)
            throw ReportError(
                QStringLiteral("Unknown event handler \"%1\" (%2 of %3)").arg(name, eventKindName(kind), c.name()));
        handler(event);
    }
};

// Binds one event of a component: the module's run around the report's own events, the
// host's named handler, and the script's handler.
void bindEvent(const std::shared_ptr<Attachment>& att, TqlComponent& c, EventKind kind)
{
    const bool isReport = &c == att->report;
    const bool runs = isReport && (kind == EventKind::BeforePrint || kind == EventKind::AfterPrint);
    const bool scripted = att->module.GetEventHandlerForComponent(c.name().toUtf8(), qsReportEventName(kind));
    if (!runs && !scripted)
        return;
    const QString named = c.eventHandlerName(kind);
    TqlComponent* component = &c;
    c.setEventHandler(kind, [att, component, kind, named, isReport](ReportEvent& event) {
        if (isReport && kind == EventKind::BeforePrint)
            att->module.BeforePrint();
        if (kind == EventKind::AfterPrint) {
            att->fireScript(*component, kind, event);
            att->fireNamed(*component, kind, named, event);
            if (isReport)
                att->module.AfterPrint();
            return;
        }
        att->fireNamed(*component, kind, named, event);
        att->fireScript(*component, kind, event);
    });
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

QByteArray storedProgramStream(const TqlReport& report)
{
    const QString text = report.codeModule().value(QStringLiteral("ProgramStream")).toString();
    return QByteArray::fromBase64(text.toLatin1());
}

AttachStatus attachCodeModule(TqlReport& report, const ScriptFolders& folders)
{
    AttachStatus status;
    const QByteArray stream = storedProgramStream(report);
    if (stream.isEmpty())
        return status;
    qsRegisterReportClasses();
    TqsFileAccess::setAllowedFolders(folders.list());
    auto att = std::make_shared<Attachment>();
    att->report = &report;
    std::vector<TqlComponent*> all = report.components();
    all.push_back(&report);
    for (TqlComponent* c : all)
        att->components.insert(c->name().toUtf8().toLower(), c);
    Attachment* raw = att.get();
    att->module.objectLookup = [raw](const QByteArray& name) { return raw->lookup(name); };
    att->module.warn = [&status](const QString& text) { status.warnings << text; };
    QString error;
    if (!att->module.readProgramStream(stream, &error)) {
        status.ok = false;
        status.message = error;
        return status;
    }
    att->module.FixupProgramReferences();
    att->module.BuildAll(false);
    att->module.warn = nullptr;
    for (TqlComponent* c : all) {
        for (EventKind kind : kKinds)
            bindEvent(att, *c, kind);
    }
    return status;
}

} // namespace cave::scriptrt
