/*
 * Turns the .bmp files of one folder, taken in name order whatever their case, into drop-down
 * items whose value and text are the file name, each with its loaded picture. Files that fail to
 * load are skipped, and so are pictures larger than options.maxSize; an empty item can be placed
 * first.
 */
#include "PictureItems.h"

#include "PictureLoader.h"

#include <QDir>

namespace cave::ui {

QList<ComboItem> pictureItems(const QString& folder, const PictureItemOptions& options)
{
    QList<ComboItem> items;
    if (options.leadingEmpty)
        items << ComboItem{QString(), QString(), QPixmap()};
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden | QDir::Readable,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        const QPixmap picture = loadPicture(dir.filePath(name));
        if (picture.isNull())
            continue;
        // Either side alone can exclude a picture: with a 40x40 limit, a 16x48 picture is dropped
        // because of its height.
        if (options.maxSize.isValid() &&
            (picture.width() > options.maxSize.width() || picture.height() > options.maxSize.height()))
            continue;
        items << ComboItem{name, name, picture};
    }
    return items;
}

} // namespace cave::ui
