// The start-up routine: folders, settings, language, database connection.
#pragma once

#include <functional>

namespace cave::shell {

// True lets the main window be created; false ends the program after the
// message that explains why.
bool InitApp();

// The update check run at start for administrators when one is due. It checks
// nothing and answers "no update"; tests may replace it.
using UpdateHook = std::function<bool()>;
void setUpdateHook(UpdateHook hook);

// An update is due when the interval is not 0 and today >= last + interval.
bool isUpdateDue(int checkEveryDays, int lastUpdateSerial, int todaySerial);

} // namespace cave::shell
