// The blank sheets filled in by hand: no connection, no data, a built-in
// layout whose texts come from the language file.
#pragma once

#include <QString>

class QWidget;

namespace cave::reports {

struct BlankSheet {
    QString library;     // "rep_tasting"
    QString section;     // the report's section (its title, "ReportTitle")
    QString textSection; // the section of the sheet's other texts
    QString templateFile;
};

// The entry body of a blank sheet: labels bound to "SheetTextGetText" read
// their key in `textSection`.
bool runBlankSheet(QWidget* appWindow, const char* block, const BlankSheet& sheet) noexcept;

} // namespace cave::reports
