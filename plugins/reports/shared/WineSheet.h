// What both wine sheets share: their connection, their six data sets, the
// header's stars and label picture, the money formats, and the one place
// where a template's event code is attached.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace cave::reports {

class TDM_Report;

// Connects; a failure is logged ("BPL", level 1), shown in an error box
// ("DatabaseOpenError") and answers false. A later failed disconnect is
// logged the same way and otherwise ignored.
bool connectWineSheet(TDM_Report& dm);

// The wines of `where` (blank: all wines), in the sheet's order.
QString wineSheetWinesSql(const QString& where);

// Attaches the loaded template's event code to the data module's report;
// throws when the code cannot be read.
using AttachEventCode = std::function<void(TDM_Report&)>;

// Loads the six sets for the call's condition, sets the layout from
// `templateFile` with its handlers and money formats, attaches its event
// code (when `attach` is set) and prints.
void printWineSheet(TDM_Report& dm, const QString& templateFile, const AttachEventCode& attach);

// The entry body of a wine sheet: `library` names its section and its
// built-in layout ":/<library>/<library>.rtm".
bool runWineSheet(QWidget* appWindow, const char* block, const QString& library,
                  const AttachEventCode& attach) noexcept;

} // namespace cave::reports
