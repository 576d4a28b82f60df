// The event code of a wine sheet's template, attached through the report
// scripting run-time.
#pragma once

#include "ReportScripting.h"

namespace cave::reports {

class TDM_Report;

// The folders the code's files may be in: the program's Reports and Images
// folders and the picture files of the label pictures folder to read, the
// code's own folder in the data folder and its private temporary folder to
// read and write.
scriptrt::ScriptFolders wineSheetScriptFolders();

// Attaches the code stored in the loaded template to the data module's report,
// with the file rules of wineSheetScriptFolders() and the engine's limits;
// ShowMessage opens the program's message box. A stream that cannot be read
// throws a template error; loading warnings go to the log.
void attachWineSheetCode(TDM_Report& dm);
// The same with the limits of `run`.
void attachWineSheetCodeWithin(TDM_Report& dm, scriptrt::ScriptRun run);

} // namespace cave::reports
