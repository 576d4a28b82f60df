/*
 * Loads bitmap files as pixmaps and icons, hiding their transparent colour. loadPicture masks out
 * every pixel matching the key colour unless transparency is None, and loadGlyph wraps its default
 * bottom-left mode in an icon.
 */
#include "PictureLoader.h"

#include <QBitmap>
#include <QImage>

namespace cave::ui {

QPixmap loadPicture(const QString& path, Transparency transparency)
{
    QImage image(path);
    if (image.isNull())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (transparency == Transparency::None)
        return pixmap;
    const QColor key =
        transparency == Transparency::White ? QColor(Qt::white) : QColor(image.pixel(0, image.height() - 1));
    // MaskInColor makes the pixels of the key colour the transparent ones.
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
    return pixmap;
}

QIcon loadGlyph(const QString& path)
{
    const QPixmap pixmap = loadPicture(path);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace cave::ui
