// The start-up routine: folders, settings, language, database connection.
#pragma once

#include <functional>

namespace cave::shell {

// True lets the main window be created; false ends the program after the
// message that explains why.
bool InitApp();

// Frees the program's data module (DM_Objet) while the application still
// exists; the main window does it on close, the entry after the event loop.
void releaseSharedDataModule();

// The update check run at start for administrators when one is due. It checks
// nothing and answers "no update"; tests may replace it.
using UpdateHook = std::function<bool()>;
void setUpdateHook(UpdateHook hook);
// Asks the update hook; true when it found an update.
bool runUpdateHook();

// An update is due when the interval is not 0 and today >= last + interval.
bool isUpdateDue(int checkEveryDays, int lastUpdateSerial, int todaySerial);

} // namespace cave::shell
