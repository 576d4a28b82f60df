// Small services shared by the program and the plug-ins.
#pragma once

#include "Result.h"

#include <QString>

namespace cave {

// The folder of the database file. A folder configured by the user (the
// registry values, then GlobalSettings/DatabasePath) is the answer whether or
// not it holds "cave.dat", so that the start names it when it is missing;
// with none configured, the first default folder holding "cave.dat", else
// empty (a true first start). The result may lack a trailing '/'.
QString FindDatabasePath();

// Appends "date time | %free memory | text" + CR LF to <data folder>cave.log.
void WriteLogLine(const QString& text);
// Free physical memory in percent of the total, or -1 when unknown.
double freeMemoryPercent();

// Byte-for-byte copy in 2048-byte blocks; a short write, or a target that is
// the source itself, is an error.
Status CopyFileBlocks(const QString& source, const QString& target);
// Moves a file: the target is replaced only once the copy is complete, and
// the source is removed only after that. Source and target the same file: true, untouched.
[[nodiscard]] bool MoveFileSafe(const QString& source, const QString& target);

// Opens the program's help.
bool ShowHelpFile();
QString helpFilePath();

bool IsAdmin();

} // namespace cave
