/*
 * Picks the report's paper from the locale's measurement system: US imperial gives Letter, and any
 * other system gives A4.
 */
#include "ReportPaper.h"

#include "TqlReport.h"

namespace cave::reports {

void applyLocalePaper(report::TqlReport& report, const QLocale& locale)
{
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    report.setPaper(letter ? report::PaperKind::Letter : report::PaperKind::A4);
}

} // namespace cave::reports
