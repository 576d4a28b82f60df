// The scripting run-time of the report engine: attaches a template's code module to a report
// so that its event code runs when the report prints.
//
// A report library calls, after loading a template:
//     cave::scriptrt::ScriptFolders folders{program, reports, images, data, labelPictures, temp};
//     if (auto status = cave::scriptrt::attachCodeModule(report, folders, run); !status.ok) ...
// The module then lives as long as the report's layout; loading another template needs a
// new attach.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// The folders of the files the code may use. A template may come from anyone: its code reads
// only the Reports and Images folders, the picture files of the label pictures folder, its
// own folder and its temporary folder, and writes only in its own folder and its temporary
// folder. The program folder and the data folder are closed to it (but for the open folders
// inside them), and so are files named *.dat, *.ini, *.so and *.rtm, symbolic links and names
// with control characters, wherever they are.
struct CAVE_SCRIPTRT_EXPORT ScriptFolders {
    QString program;
    QString reports;
    QString images;
    QString data;
    QString labelPictures;
    QString temp; // the system's temporary folder, which holds the code's own (never opened whole)
    // The code's own folder: "Scripts/" in the data folder ("" without a data folder).
    QString scripts() const;
    // The code's temporary folder: a folder of the user's own in `temp`, open to nobody else
    // (mode 0700) ("" without `temp`).
    QString scriptTemp() const;
};

// What one print run of the code may use (0: the engine's limit: 100,000 live objects,
// 256 MB of live strings, lists and frames, the program growing by no more than that and half
// as much again (64 MB at least) while code runs, 60 seconds of compiling and running code not
// counting the time a message box waits for the user, 64 MB of files written; the code's own
// folder and its temporary folder hold at most 256 MB each), and what ShowMessage and
// MessageBeep do while the report prints (nothing when not set). A run past a limit ends with a
// run error; the text a handler gives the report counts within the run's bytes.
struct CAVE_SCRIPTRT_EXPORT ScriptRun {
    int maxObjects = 0;
    qint64 maxBytes = 0;
    qint64 maxMilliseconds = 0;
    qint64 maxWrittenBytes = 0;
    qint64 maxFolderBytes = 0;
    // Shows a box of the code (its text cut to maxMessageBytes) and answers whether the run
    // goes on: false stops the print as the user's Cancel does. Past messagesBeforeOffer boxes
    // in one run, `offerStop` asks the box to offer stopping the report; past maxMessages the
    // run ends with a run error.
    std::function<bool(const QString& text, bool offerStop)> showMessage;
    std::function<void()> messageBeep;
    static constexpr int messagesBeforeOffer = 5;
    static constexpr int maxMessages = 50;
    static constexpr qsizetype maxMessageBytes = 4096;
};

struct CAVE_SCRIPTRT_EXPORT AttachStatus {
    bool ok = true;
    QString message; // the read error
    // Entries skipped, stale handlers dropped or rebound on loading: each text at most
    // maxRepeats times and at most maxWarnings in all; a last line counts the rest.
    QStringList warnings;
    static constexpr int maxRepeats = 3;
    static constexpr int maxWarnings = 50;
};

// Reads the report's "code" object ("ProgramStream", base 64), builds the module and binds
// its event handlers to the report's components; the module's global programs run at the
// report's BeforePrint and AfterPrint. Each sub-report with code of its own gets a module
// below its parent report's: its programs find the components of its own report first,
// then the sub-report components of the reports above, and the globals of those reports'
// modules after their own. A report without code at any level is left as it is.
[[nodiscard]] CAVE_SCRIPTRT_EXPORT AttachStatus attachCodeModule(report::TqlReport& report,
                                                                 const ScriptFolders& folders,
                                                                 const ScriptRun& run = {});

// The "ProgramStream" of a report's (or a sub-report's) code object, as stored (empty
// without one).
CAVE_SCRIPTRT_EXPORT QByteArray storedProgramStream(const report::TqlCustomReport& report);

} // namespace cave::scriptrt
