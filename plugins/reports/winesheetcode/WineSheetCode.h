// The event code of a wine sheet's template, attached through the report
// scripting run-time.
#pragma once

namespace cave::reports {

class TDM_Report;

// Attaches the code stored in the loaded template to the data module's report,
// with file access limited to the program's Reports and Images folders, the
// data folder, the label pictures folder and the temporary folder. A stream
// that cannot be read throws a template error; loading warnings go to the log.
void attachWineSheetCode(TDM_Report& dm);

} // namespace cave::reports
