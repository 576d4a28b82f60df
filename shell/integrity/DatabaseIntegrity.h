// The integrity check of the database: schema upgrade from the model
// database, counter rebuild, then orphan clean-up. Run silently at the first
// activation of the main window and on demand from the ribbon.
#pragma once

#include <QStringList>

#include <functional>

namespace cave {
class TDM_Objet;
}

namespace cave::integrity {

struct IntegrityReport {
    bool upgradeRan = false;
    QStringList errors; // empty: every step succeeded
    bool ok() const { return errors.isEmpty(); }
};

// Runs on `dm` (the shared data module when null), connecting it for the
// time of the check when it is not connected. An incomplete upgrade stops
// the check before the other steps. Any error shows
// "CheckDatabaseIntegrityError", also when silent; not silent, success shows
// "CheckDatabaseIntegrityOK". The steps themselves show nothing: `runner`,
// when given, runs them (the main window, beside its thread with the wait
// window), the messages follow on this thread.
using StepRunner = std::function<void(const std::function<void()>& steps)>;
IntegrityReport CheckDatabaseIntegrity(bool silent, TDM_Objet* dm = nullptr, const StepRunner& runner = {});

} // namespace cave::integrity
