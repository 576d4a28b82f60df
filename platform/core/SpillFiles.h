// Where the report engine keeps pages that outgrow memory: a folder of the
// user's cache (not the system's temporary folder, which may be memory),
// one file per process named after it, so that files left by a process that
// was killed can be told apart and removed.
#pragma once

#include <QString>

namespace cave::core {

// <user cache folder>/Corkhaven/pages (XDG_CACHE_HOME, else ~/.cache).
QString spillFolder();

// The template of a new spill file of this process ("pages-<pid>-XXXXXX").
QString spillFileTemplate();

// Removes the spill files of processes that no longer run; answers how many.
int removeStaleSpillFiles();

} // namespace cave::core
