// A generated document as a PDF file through QPdfWriter: real text with the
// fonts embedded, one PDF page per page of the model at its size.
#pragma once

#include "PageModel.h"
#include "ReportExport.h"

class QIODevice;
class QPrinter;

namespace cave::report {

class ReportProgress;

// Each of these tells `progress`, when given, of every page it writes
// (stage Paging); a progress that throws ReportCancelled stops the writing.

// Writes the document to `device` (open for writing); false with a message
// when painting could not start.
CAVE_REPORT_EXPORT bool writePdf(const ReportDocument& document, QIODevice& device, QString* error = nullptr,
                                 ReportProgress* progress = nullptr);
// Writes a file whole or not at all: a failed or stopped write keeps the old file.
CAVE_REPORT_EXPORT bool writePdf(const ReportDocument& document, const QString& path, QString* error = nullptr,
                                 ReportProgress* progress = nullptr);
// Paints the document onto a printer set up by the caller (page size and
// orientation are taken from the document).
CAVE_REPORT_EXPORT bool printDocument(const ReportDocument& document, QPrinter& printer, QString* error = nullptr,
                                      ReportProgress* progress = nullptr);

} // namespace cave::report
