// The start-up routine: folders, settings, language, database connection.
#pragma once

#include <QString>

#include <functional>

namespace cave::win {
class SingleInstance;
}

namespace cave::shell {

// True lets the main window be created; false ends the program after the
// message that explains why.
bool InitApp();

// Says why the single-instance lock cannot be used (the system's reason; a
// lock left behind that cannot be removed; another computer's), naming the
// lock file and the computer it names, in the language of the settings, else
// the system's: start-up has not chosen one yet.
void showLockRefused(const win::SingleInstance& instance);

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
