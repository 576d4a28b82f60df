// What both wine sheets share: their connection, their six data sets, the
// header's stars and label picture, the money formats, and the one place
// where a template's event code will be attached.
#pragma once

#include <QString>

class QWidget;

namespace cave::reports {

class TDM_Report;

// Connects; a failure is logged ("BPL", level 1), shown in an error box
// ("DatabaseOpenError") and answers false.
bool connectWineSheet(TDM_Report& dm);

// The wines of `where` (blank: all wines), in the sheet's order.
QString wineSheetWinesSql(const QString& where);

// Loads the six sets for the call's condition, sets the layout from
// `templateFile` with its handlers and money formats, and prints.
void printWineSheet(TDM_Report& dm, const QString& templateFile);

// The entry body of a wine sheet: `library` names its section and its
// built-in layout ":/<library>/<library>.rtm".
bool runWineSheet(QWidget* appWindow, const char* block, const QString& library) noexcept;

} // namespace cave::reports
