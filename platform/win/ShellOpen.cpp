#include "ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace cave::win {

namespace {

// The database engine opens the cellar and its lock files without
// close-on-exec: a program started from here, and whatever it leaves running
// (a browser), would keep them and the engine's lock with them, and the next
// connection to the cellar would fail while it lives.
void keepOpenFilesFromChildren()
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    const long last = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
    for (int fd = 3; fd < last; ++fd) {
        if (const int flags = ::fcntl(fd, F_GETFD); flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

// Every program the desktop starts for us goes through here.
bool openWithDesktop(const QUrl& url)
{
    keepOpenFilesFromChildren();
    return QDesktopServices::openUrl(url);
}

} // namespace

bool openLocalFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    return openWithDesktop(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool openWebAddress(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return false;
    return openWithDesktop(u);
}

bool openMailAddress(const QUrl& address)
{
    if (!address.isValid() || address.scheme() != QLatin1String("mailto"))
        return false;
    return openWithDesktop(address);
}

bool isAdministrator()
{
    return geteuid() == 0;
}

} // namespace cave::win
