// Where the data layer reports a failed statement. The data layer never opens
// a window: a module with a user interface installs a sink that shows the
// report (see common/ui), anything else logs it.
#pragma once

#include <QString>

#include <functional>

namespace cave {

struct DataErrorReport {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    QString statement; // the refused SQL, empty when none
    QString message;   // the engine's own text, or a language key
};

using DataErrorSink = std::function<void(const DataErrorReport&)>;

// Installs this module's sink (an empty one restores the log); returns the previous one.
DataErrorSink setDataErrorSink(DataErrorSink sink);
void reportDataError(const DataErrorReport& report);

} // namespace cave
