// Event handlers of a report, registered by name. Components name the handler
// of each of their events (as the templates do); generation looks the name up
// in the report's registry, then asks the registry's resolver (the scripting
// engine's code modules answer there).
#pragma once

#include "ReportExport.h"
#include "ReportTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace cave::report {

class TqlComponent;

// One firing of an event. For OnGetText, `text` points at the text the item
// will print: a handler replaces it by assigning to *text.
struct ReportEvent {
    EventKind kind;
    TqlComponent& sender;
    QString* text = nullptr;
};

using EventHandler = std::function<void(ReportEvent&)>;
// Answers the handler of a name the registry does not hold, or an empty one.
using HandlerResolver = std::function<EventHandler(const QString& name)>;

class CAVE_REPORT_EXPORT HandlerRegistry {
  public:
    // Registers (or replaces) the handler of a name.
    void add(const QString& name, EventHandler handler);
    void remove(const QString& name);
    void clear();
    void setResolver(HandlerResolver resolver) { m_resolver = std::move(resolver); }

    // The registered handler, else the resolver's; empty when neither knows it.
    EventHandler find(const QString& name) const;
    bool contains(const QString& name) const { return bool(find(name)); }
    QStringList names() const { return m_handlers.keys(); }

  private:
    QHash<QString, EventHandler> m_handlers;
    HandlerResolver m_resolver;
};

} // namespace cave::report
