// The scripting run-time of the report engine: attaches a template's code module to a report
// so that its event code runs when the report prints.
//
// A report library calls, after loading a template:
//     cave::scriptrt::ScriptFolders folders{reports, images, data, labelPictures, temp};
//     if (auto status = cave::scriptrt::attachCodeModule(report, folders); !status.ok) ...
// The module then lives as long as the report's layout; loading another template needs a
// new attach.
#pragma once

#include <QString>
#include <QStringList>

#if defined(CAVE_SCRIPTRT_LIBRARY)
#define CAVE_SCRIPTRT_EXPORT __attribute__((visibility("default")))
#else
#define CAVE_SCRIPTRT_EXPORT
#endif

namespace cave::report {
class TqlCustomReport;
class TqlReport;
} // namespace cave::report

namespace cave::scriptrt {

// The folders scripts may read and write files in.
struct CAVE_SCRIPTRT_EXPORT ScriptFolders {
    QString reports;
    QString images;
    QString data;
    QString labelPictures;
    QString temp;
    QStringList list() const;
};

struct CAVE_SCRIPTRT_EXPORT AttachStatus {
    bool ok = true;
    QString message;      // the read error
    QStringList warnings; // stale handlers dropped or rebound on loading
};

// Reads the report's "code" object ("ProgramStream", base 64), builds the module and binds
// its event handlers to the report's components; the module's global programs run at the
// report's BeforePrint and AfterPrint. Each sub-report with code of its own gets a module
// below its parent report's: its programs find the components of its own report first,
// then the sub-report components of the reports above, and the globals of those reports'
// modules after their own. A report without code at any level is left as it is.
[[nodiscard]] CAVE_SCRIPTRT_EXPORT AttachStatus attachCodeModule(report::TqlReport& report,
                                                                 const ScriptFolders& folders);

// The "ProgramStream" of a report's (or a sub-report's) code object, as stored (empty
// without one).
CAVE_SCRIPTRT_EXPORT QByteArray storedProgramStream(const report::TqlCustomReport& report);

} // namespace cave::scriptrt
