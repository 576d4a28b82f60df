#include "DataFolderSetup.h"

#include "CheckedWrite.h"
#include "DesktopFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <optional>

namespace cave::shell {

namespace {

struct StarterFile {
    const char* name;
    bool ownerOnly; // may hold passwords
};

// The cellar comes last: its presence marks a finished preparation, so a
// start cut short (a full disk) is finished by the next one.
const StarterFile kStarterFiles[] = {{"DBREF.DAT", false}, {"settings.ini", true}, {"cave.dat", false}};

} // namespace

QString defaultDataFolder()
{
    return win::withTrailingSlash(win::commonAppDataFolder()) + QStringLiteral("Corkhaven/");
}

Status prepareDataFolder(const QString& programFolder, const QString& dataFolder)
{
    errno = 0;
    if (!QDir().mkpath(dataFolder)) {
        // The system's reason, in the user's language, when it is known.
        const QString reason = errno != 0 ? systemErrorText() : QString();
        return Status::failure(reason.isEmpty() ? QStringLiteral("The folder cannot be created.") : reason);
    }
    for (const StarterFile& file : kStarterFiles) {
        const QString name = QLatin1String(file.name);
        const QString target = dataFolder + name;
        if (QFileInfo::exists(target))
            continue;
        const QString source = programFolder + name;
        if (!QFileInfo(source).isFile())
            return Status::failure(QStringLiteral("The program folder has no %1.").arg(source));
        std::optional<QFileDevice::Permissions> permissions;
        if (file.ownerOnly)
            permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (const Status copied = copyFileWhole(source, target, permissions); !copied)
            return Status::failure(QStringLiteral("%1: %2").arg(target, copied.error()));
    }
    return Status::success();
}

} // namespace cave::shell
