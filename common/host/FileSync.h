// Bringing files and renames to the disk, for writes that must survive a
// crash or a power cut: write beside, flush, rename over, flush the folder.
#pragma once

#include "Result.h"

#include <QString>

namespace cave {

// The system's text for the last error of a system call (errno).
QString systemErrorText();

// Flushes the data and the metadata of a file to the disk.
Status syncFileToDisk(const QString& path);

// Renames `source` over `target` in one step (both in one file system) and
// flushes the folder of `target`, which is what makes the rename durable.
Status renameOver(const QString& source, const QString& target);

} // namespace cave
