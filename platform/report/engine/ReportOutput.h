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

class ReportProgress;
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
// The PDF file a report is saved or printed to unless the user names
// another: its title (else the preview caption, else its name) made a file
// name, ".pdf", in the documents folder (the home folder when there is none).
CAVE_REPORT_EXPORT QString suggestedPdfPath(const TqlReport& report);

// Asks for a printer, then prints: ok when printed; not ok with an empty
// error when the dialog was cancelled. With no printer installed the dialog
// offers the PDF file of suggestedPdfPath(); a file chosen there (pdfPath) is
// written whole or not at all, and the dialog asks before it replaces one.
CAVE_REPORT_EXPORT OutputResult printWithDialog(TqlReport& report, const ReportDocument& document, QWidget* parent,
                                                ReportProgress* progress = nullptr);

} // namespace ReportOutput

} // namespace cave::report
