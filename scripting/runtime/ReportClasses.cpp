// Bridges of the report components.
#include "ReportClasses.h"

#include "ReportObjects.h"

#include "qsBridgeObjects.h"
#include "qsBridges.h"
#include "qsRtti.h"

#include "TqlBand.h"
#include "TqlReport.h"

#include <memory>

namespace cave::qs {

using namespace cave::report;

namespace {

struct EventName {
    EventKind kind;
    const char* name;
};
// Event names, looked up in both directions by qsReportEventName and qsReportEventKind; each kind
// appears once.
constexpr EventName kEvents[] = {
    {EventKind::BeforePrint, "BeforePrint"},   {EventKind::BeforeGenerate, "BeforeGenerate"},
    {EventKind::OnPrint, "OnPrint"},           {EventKind::OnGetText, "OnGetText"},
    {EventKind::EndFirstPass, "EndFirstPass"}, {EventKind::AfterPrint, "AfterPrint"}};

// Only OnGetText takes a parameter: a var string Text that the handler can change. Every other
// event has none. The name and id come from the lookups at the end of this file.
TqsPropRec eventRec(EventKind kind)
{
    QList<TqsParamInfo> params;
    if (kind == EventKind::OnGetText)
        params << qsVarParam("Text", dtString);
    return qsEventRec(qsReportEventName(kind), qsReportEventId(kind), params);
}

// One bridge for every report class: each answers the names of its own level.
class ReportRTTI : public TqsTComponentRTTI {
  public:
    // Event records go after the class's own records, so GetPropRec finds them by name just like
    // properties.
    explicit ReportRTTI(QByteArray cls, QList<TqsPropRec> records, QList<EventKind> events)
        : m_class(std::move(cls)), m_records(std::move(records))
    {
        for (EventKind k : events)
            m_records << eventRec(k);
    }
    QByteArray RefClass() const override { return m_class; }
    void GetPropList(QList<QByteArray>& names) const override
    {
        // Base names come first; qsAppendNames adds only this level's entries that are neither
        // methods nor events.
        base()->GetPropList(names);
        qsAppendNames(m_records, names, false);
    }
    void GetEventList(QList<QByteArray>& names) const override
    {
        base()->GetEventList(names);
        // Only this level's events are added here; the base call supplies the inherited ones.
        for (const TqsPropRec& r : m_records) {
            if (r.kind == TqsPropKind::Event)
                names << r.name;
        }
    }
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override
    {
        return qsFindPropRec(m_records, name, rec) || base()->GetPropRec(name, rec);
    }
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;

  private:
    // The base bridge is looked up on every call, through the registered base class of m_class,
    // and bridgeFor climbs to the nearest ancestor that has a bridge. When none is found, a shared
    // TComponent bridge answers.
    const TqsRTTI* base() const
    {
        static TqsTComponentRTTI component;
        const TqsRTTI* bridge = TqsRttiRegistry::bridgeFor(TqsRttiRegistry::baseOf(m_class));
        return bridge ? bridge : &component;
    }
    QByteArray m_class;
    QList<TqsPropRec> m_records;
};

bool ReportRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    TqsPropRec own;
    // Names outside this level's records go up the chain. For example, reading Name on a TqlLabel
    // passes the TqlCustomText and TqlPrintable bridges before the TqlComponent bridge answers it.
    if (!qsFindPropRec(m_records, name, own))
        return base()->GetPropValue(o, name, b);
    auto* c = o.as<TqlComponent>();
    // Visible and Height are records of both TqlPrintable and TqlBand, which are reached through
    // different casts and getters, so both casts are tried.
    auto* item = dynamic_cast<TqlPrintable*>(c);
    auto* band = dynamic_cast<TqlBand*>(c);
    if (qsSameName(name, "Name"))
        b.as<QByteArray>() = c->name().toUtf8();
    else if (qsSameName(name, "Visible") && (item || band))
        b.as<bool>() = item ? item->visible() : band->visible();
    else if (qsSameName(name, "Height") && (item || band))
        b.as<double>() = item ? item->height() : band->height();
    else if (qsSameName(name, "Caption") && dynamic_cast<TqlLabel*>(c))
        b.as<QByteArray>() = static_cast<TqlLabel*>(c)->Caption().toUtf8();
    else if (qsSameName(name, "Font") && dynamic_cast<TqlCustomText*>(c)) {
        // Each read enters the font object in the handle table and returns that handle in the
        // buffer.
        TqsFontObject* font = qsReportFont(*static_cast<TqlCustomText*>(c));
        b.as<TqsHandle>() = TqsObjectTable::add(font, font->className());
    } else
        return false;
    return true;
}

bool ReportRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    TqsPropRec own;
    if (!qsFindPropRec(m_records, name, own))
        return base()->SetPropValue(o, name, b);
    auto* c = o.as<TqlComponent>();
    auto* item = dynamic_cast<TqlPrintable*>(c);
    auto* band = dynamic_cast<TqlBand*>(c);
    // Name has no branch, so writing it answers false; the Font record is read-only and also has
    // no branch.
    if (qsSameName(name, "Visible") && item)
        item->SetVisible(b.as<bool>());
    else if (qsSameName(name, "Visible") && band)
        band->SetVisible(b.as<bool>());
    else if (qsSameName(name, "Height") && item)
        item->setHeight(b.as<double>());
    else if (qsSameName(name, "Height") && band)
        band->SetHeight(b.as<double>());
    else if (qsSameName(name, "Caption") && dynamic_cast<TqlLabel*>(c))
        static_cast<TqlLabel*>(c)->SetCaption(QString::fromUtf8(b.as<QByteArray>()));
    else
        return false;
    return true;
}

// A data pipeline: its name.
class PipelineRTTI : public TqsTComponentRTTI {
  public:
    // This bridge knows only Name, and its methods never call a base bridge, so any other name
    // answers false.
    QByteArray RefClass() const override { return "TqlDBPipeline"; }
    void GetPropList(QList<QByteArray>& names) const override { names << "Name"; }
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override
    {
        if (!qsSameName(name, "Name"))
            return false;
        rec = qsPropRec("Name", dtString, true);
        return true;
    }
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override
    {
        if (!qsSameName(name, "Name"))
            return false;
        b.as<QByteArray>() = o.as<TqlDBPipeline>()->name().toUtf8();
        return true;
    }
};

void registerReport(const char* cls, const char* base, QList<TqsPropRec> records, QList<EventKind> events)
{
    // The class must be registered before its bridge.
    TqsRttiRegistry::registerClass(cls, base);
    TqsRttiRegistry::registerBridge(std::make_unique<ReportRTTI>(cls, std::move(records), std::move(events)));
}

} // namespace

void qsRegisterReportClasses()
{
    // Runs once. The framework bridges go first, and each report class follows its base, for
    // example TqlPrintable before TqlCustomText before TqlLabel.
    static const bool done = [] {
        qsRegisterFrameworkBridges();
        registerReport("TqlComponent", "TComponent", {qsPropRec("Name", dtString, true)}, {});
        registerReport("TqlReport", "TqlComponent", {},
                       {EventKind::BeforePrint, EventKind::EndFirstPass, EventKind::AfterPrint});
        registerReport("TqlBand", "TqlComponent", {qsPropRec("Visible", dtBoolean), qsPropRec("Height", dtDouble)},
                       {EventKind::BeforePrint, EventKind::BeforeGenerate});
        registerReport("TqlGroup", "TqlComponent", {}, {});
        registerReport("TqlPrintable", "TqlComponent", {qsPropRec("Visible", dtBoolean), qsPropRec("Height", dtDouble)},
                       {EventKind::OnPrint});
        registerReport("TqlCustomText", "TqlPrintable", {qsClassPropRec("Font", "TFont", true)},
                       {EventKind::OnGetText});
        registerReport("TqlLabel", "TqlCustomText", {qsPropRec("Caption", dtString)}, {});
        registerReport("TqlDBText", "TqlCustomText", {}, {});
        registerReport("TqlSubReport", "TqlPrintable", {}, {});
        registerReport("TqlChildReport", "TqlComponent", {}, {});
        TqsRttiRegistry::registerClass("TqlDBPipeline", "TComponent");
        TqsRttiRegistry::registerBridge(std::make_unique<PipelineRTTI>());
        return true;
    }();
    (void)done;
}

QByteArray qsReportClassName(const TqlComponent& c)
{
    // The checks run from derived classes towards the base along the registered tree: TqlLabel and
    // TqlDBText before TqlCustomText, and that before TqlPrintable, so a label is never named by
    // one of its ancestors. Anything that matches none of them is a TqlComponent.
    if (dynamic_cast<const TqlReport*>(&c))
        return "TqlReport";
    if (dynamic_cast<const TqlBand*>(&c))
        return "TqlBand";
    if (dynamic_cast<const TqlChildReport*>(&c))
        return "TqlChildReport";
    if (dynamic_cast<const TqlGroup*>(&c))
        return "TqlGroup";
    if (dynamic_cast<const TqlSubReport*>(&c))
        return "TqlSubReport";
    if (dynamic_cast<const TqlLabel*>(&c))
        return "TqlLabel";
    if (dynamic_cast<const TqlDBText*>(&c))
        return "TqlDBText";
    if (dynamic_cast<const TqlCustomText*>(&c))
        return "TqlCustomText";
    if (dynamic_cast<const TqlPrintable*>(&c))
        return "TqlPrintable";
    return "TqlComponent";
}

int qsReportEventId(EventKind kind)
{
    // Ids follow the EventKind values, offset by 70, so distinct kinds get distinct ids.
    return 70 + int(kind); // within the 256 identifiers an event mask holds
}

QByteArray qsReportEventName(EventKind kind)
{
    // A linear scan of kEvents; a kind not in the table gives an empty name.
    for (const EventName& e : kEvents) {
        if (e.kind == kind)
            return e.name;
    }
    return QByteArray();
}

bool qsReportEventKind(const QByteArray& name, EventKind& kind)
{
    for (const EventName& e : kEvents) {
        // Names compare case-insensitively, so "onprint" yields OnPrint; on false, kind is left
        // unchanged.
        if (qsSameName(name, e.name)) {
            kind = e.kind;
            return true;
        }
    }
    return false;
}

} // namespace cave::qs
