// The engine's language list (the ordinals the report frame maps "_LANGUE" onto)
// and the texts of the preview window and system variables in each.
#pragma once

#include "ReportExport.h"

#include <QString>

namespace cave::report {

// The ordinals are fixed: the frame maps "BL" 2, other 3, "FR" 4, "DE" 5, "ES" 9.
enum class ReportLanguage {
    Custom = 0,
    Danish = 1,
    Dutch = 2,
    English = 3,
    French = 4,
    German = 5,
    Italian = 6,
    Norwegian = 7,
    Portuguese = 8,
    Spanish = 9,
    Swedish = 10,
};
inline constexpr int kReportLanguageCount = 11;

// An ordinal outside the list gives English.
CAVE_REPORT_EXPORT ReportLanguage languageFromOrdinal(int ordinal);

enum class ReportText {
    First = 0,
    Previous,
    Next,
    Last,
    ZoomIn,
    ZoomOut,
    WholePage,
    PageWidth,
    Print,
    SaveAsPdf,
    Close,
    PageOfPages, // "Page %1 of %2"
    PdfFilter,   // file dialog filter
    PrintFailed,
    SaveFailed,
    ReplaceFile, // "%1 already exists..."
    WritingPdf,  // the wait window while a PDF file is written
    Cancel,
    Count
};

// The text in a language (English where the language has none of its own:
// Custom, Danish, Norwegian, Portuguese, Swedish).
CAVE_REPORT_EXPORT QString reportText(ReportLanguage language, ReportText text);

} // namespace cave::report
