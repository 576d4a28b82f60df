// The report engine's components as script classes: their registration, bridges and the
// class name of each component.
#pragma once

#include "ReportTypes.h"

#include <QByteArray>

namespace cave::report {
class TqlComponent;
} // namespace cave::report

namespace cave::qs {

// Registers the report classes and their bridges (once per process).
void qsRegisterReportClasses();
// The script class of a component ("TqlLabel", "TqlBand", ...).
QByteArray qsReportClassName(const report::TqlComponent& component);
// The identifier scripts see for an engine event, and back.
int qsReportEventId(report::EventKind kind);
QByteArray qsReportEventName(report::EventKind kind);
bool qsReportEventKind(const QByteArray& name, report::EventKind& kind);

} // namespace cave::qs
