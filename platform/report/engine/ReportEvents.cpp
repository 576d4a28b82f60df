/*
 * Stores named event handlers in a hash; find prefers a registered handler and falls back to the
 * resolver, which is asked again on every miss because its answers are not stored.
 */
#include "ReportEvents.h"

namespace cave::report {

void HandlerRegistry::add(const QString& name, EventHandler handler)
{
    m_handlers.insert(name, std::move(handler));
}

void HandlerRegistry::remove(const QString& name)
{
    m_handlers.remove(name);
}

void HandlerRegistry::clear()
{
    m_handlers.clear();
}

EventHandler HandlerRegistry::find(const QString& name) const
{
    const auto it = m_handlers.constFind(name);
    if (it != m_handlers.constEnd())
        return it.value();
    if (m_resolver)
        return m_resolver(name);
    return {};
}

} // namespace cave::report
