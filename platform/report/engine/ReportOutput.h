// Where a printed report goes besides the preview: the batch hook
// CORKHAVEN_REPORT_OUTPUT=<folder> (a screen preview writes
// "<library>-<n>.pdf" and "<library>-<n>.json", its page model, there
// instead of opening; n counts up from 1 past the files already there) and
// printing through the print dialog.
#pragma once

#include "PageModel.h"
#include "ReportExport.h"

class QWidget;

namespace cave::report {

class TqlReport;

struct [[nodiscard]] OutputResult {
    bool ok = false;
    QString error;
    QString pdfPath;
    QString jsonPath;
};

namespace ReportOutput {

// The folder of the batch hook; empty when it is not set.
CAVE_REPORT_EXPORT QString batchFolder();
CAVE_REPORT_EXPORT OutputResult writeBatch(const TqlReport& report, const ReportDocument& document,
                                           const QString& folder);
// Asks for a printer, then prints; false when cancelled or failed.
CAVE_REPORT_EXPORT bool printWithDialog(TqlReport& report, const ReportDocument& document, QWidget* parent);

} // namespace ReportOutput

} // namespace cave::report
