// The process's own memory as the system sees it: the anonymous pages it holds in memory (heap
// and private mappings, not the files and libraries it maps).
#pragma once

#include <QtGlobal>

namespace cave::qs {

class TqsProcessMemory {
  public:
    // Bytes of anonymous resident memory now; -1 when the system does not say. One read of
    // /proc/self/statm (a few microseconds): callers bound how often they ask.
    static qint64 anonymousBytes();
    // Gives the heap's free pages back to the system, so that a later reading counts only what
    // is in use.
    static void releaseFreePages();
    // False in builds whose allocator keeps freed memory aside (address sanitizer): the reading
    // then says nothing about what the code holds.
    static bool meaningful();
};

} // namespace cave::qs
