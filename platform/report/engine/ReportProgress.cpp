/*
 * Defines the cancel exception's fixed message and the out-of-line destructors of both exported
 * classes.
 */
#include "ReportProgress.h"

namespace cave::report {

ReportCancelled::ReportCancelled() : std::runtime_error("The report was cancelled.")
{
}

ReportCancelled::~ReportCancelled() = default;

ReportProgress::~ReportProgress() = default;

} // namespace cave::report
