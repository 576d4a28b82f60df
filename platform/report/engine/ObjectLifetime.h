// Listeners told when a report component or a data pipeline is destroyed, by its address:
// whoever handed out references to it (the scripting run-time's handles) drops them then.
#pragma once

#include "ReportExport.h"

namespace cave::report {

using ObjectGoneListener = void (*)(const void* object);

// Adding a listener twice keeps one; a library that added one removes it before it unloads.
CAVE_REPORT_EXPORT void addObjectGoneListener(ObjectGoneListener listener);
CAVE_REPORT_EXPORT void removeObjectGoneListener(ObjectGoneListener listener);
// Called by the destructors of components and pipelines.
void notifyObjectGone(const void* object);

} // namespace cave::report
