// The process's anonymous resident memory, from /proc/self/statm.
#include "qsProcessMemory.h"

#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace cave::qs {

namespace {

// The file stays open: each reading is one pread.
int statmFile()
{
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    return fd;
}

} // namespace

qint64 TqsProcessMemory::anonymousBytes()
{
    const int fd = statmFile();
    if (fd < 0)
        return -1;
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    // size resident shared text lib data dt, in pages; shared counts the file-backed pages.
    char* at = text;
    std::strtoll(at, &at, 10);
    const long long resident = std::strtoll(at, &at, 10);
    const long long shared = std::strtoll(at, &at, 10);
    static const long page = ::sysconf(_SC_PAGESIZE);
    return qint64(resident - shared) * page;
}

void TqsProcessMemory::releaseFreePages()
{
    ::malloc_trim(0);
}

bool TqsProcessMemory::meaningful()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace cave::qs
