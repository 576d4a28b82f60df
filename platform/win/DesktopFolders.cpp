/*
 * Returns Qt's writable standard folders with trailing slashes removed, and can add one back.
 */
#include "DesktopFolders.h"

#include <QStandardPaths>

namespace cave::win {

namespace {
QString location(QStandardPaths::StandardLocation which)
{
    QString folder = QStandardPaths::writableLocation(which);
    // Removes every trailing '/' but keeps a lone root, so "/home/u//" becomes "/home/u" and "/"
    // stays "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

QString commonAppDataFolder()
{
    return location(QStandardPaths::GenericDataLocation);
}

QString myDocumentsFolder()
{
    return location(QStandardPaths::DocumentsLocation);
}

QString myPicturesFolder()
{
    return location(QStandardPaths::PicturesLocation);
}

QString withTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace cave::win
