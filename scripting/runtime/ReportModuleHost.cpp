// The report tree for code modules: layouts, sub-report names and component lookup.
#include "ReportModuleHost.h"

#include "qsCodeModule.h"

#include "TqlReport.h"

namespace cave::scriptrt {

using namespace cave::report;

// Builds the whole host tree at once: addChildren recurses through the private constructor, so
// every sub-report layout below the main report has a host before this returns.
ReportModuleHost::ReportModuleHost(TqlReport& report, QString mainCaption, ObjectOf objectOf)
    : m_layout(report), m_mainCaption(std::move(mainCaption)), m_objectOf(std::move(objectOf))
{
    addChildren();
}

// A child host copies the parent's ObjectOf and keeps no caption of its own.
ReportModuleHost::ReportModuleHost(TqlCustomReport& layout, ReportModuleHost* parent, const ObjectOf& objectOf)
    : m_layout(layout), m_parent(parent), m_objectOf(objectOf)
{
    addChildren();
}

// A report that goes away takes its module's attachment with it.
ReportModuleHost::~ReportModuleHost()
{
    if (m_module)
        m_module->SetReport(nullptr);
}

// Adds one child per sub-report, in the order subReports() gives; each child adds its own children
// in turn.
void ReportModuleHost::addChildren()
{
    for (TqlSubReport* sub : m_layout.subReports())
        m_children.push_back(std::unique_ptr<ReportModuleHost>(new ReportModuleHost(sub->report(), this, m_objectOf)));
}

// Depth-first search by address, this layout before its children; a layout outside this tree gives
// nullptr.
ReportModuleHost* ReportModuleHost::hostOf(const TqlCustomReport& layout)
{
    if (&layout == &m_layout)
        return this;
    for (const auto& child : m_children) {
        if (ReportModuleHost* found = child->hostOf(layout))
            return found;
    }
    return nullptr;
}

// The state is kept even with no module registered, so designState() still answers a module
// registered later.
void ReportModuleHost::setDesignState(TqlDesignStates state)
{
    m_state = state;
    if (m_module)
        m_module->DSChanged(state);
}

// Only a TqlChildReport with a parent item has a name; the main report yields an empty one.
QByteArray ReportModuleHost::name() const
{
    auto* child = dynamic_cast<TqlChildReport*>(&m_layout);
    return child && child->parentItem() ? child->parentItem()->name().toUtf8() : QByteArray();
}

QString ReportModuleHost::caption() const
{
    // Sub-report items carry no caption of their own: their name stands for it.
    return m_parent ? QString::fromUtf8(name()) : m_mainCaption;
}

std::vector<qs::TqsModuleReport*> ReportModuleHost::childReports() const
{
    std::vector<TqsModuleReport*> out;
    for (const auto& child : m_children)
        out.push_back(child.get());
    return out;
}

// Case-insensitive, the layout itself before its components, first match winning; an empty name
// never matches the layout but does match a component with an empty name. No match gives an empty
// reference.
qs::TqsObjectRef ReportModuleHost::findObject(const QByteArray& name) const
{
    const QString wanted = QString::fromUtf8(name);
    if (!wanted.isEmpty() && m_layout.name().compare(wanted, Qt::CaseInsensitive) == 0)
        return m_objectOf(m_layout);
    for (TqlComponent* c : m_layout.components()) {
        if (c->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return m_objectOf(*c);
    }
    return {};
}

// Clears only the module currently registered, so another module unregistering leaves it attached.
void ReportModuleHost::unregisterModule(qs::TqsCodeModule* module)
{
    if (m_module == module)
        m_module = nullptr;
}

} // namespace cave::scriptrt
