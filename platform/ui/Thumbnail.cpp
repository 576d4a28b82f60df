/*
 * Builds label thumbnails. LetterBox flattens a picture onto white: a small picture keeps its
 * size, and a larger one is scaled to fit the box with white bars across the short side.
 * loadLabelThumbnail reads JPEG and BMP files through LetterBox. Its result tells a missing or
 * undecodable file apart from a file of another type, so the caller can empty the cell or leave it
 * as it is.
 */
#include "Thumbnail.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace cave::ui {

namespace {

// a * b / c rounded to the nearest integer.
int mulDiv(int a, int b, int c)
{
    // A zero divisor answers -1 instead of dividing.
    if (c == 0)
        return -1;
    // The product is taken in 64 bits so large sizes cannot overflow int. Adding half the divisor
    // rounds to nearest: 7 * 3 / 2 gives (21 + 1) / 2 = 11.
    const qint64 p = qint64(a) * b;
    return int((p + c / 2) / c);
}

} // namespace

QImage LetterBox(const QImage& picture, int width, int height)
{
    if (picture.isNull())
        return QImage();
    // Transparent parts show the white of the box.
    if (picture.width() <= width && picture.height() <= height) {
        // A fitting picture keeps its own size, not the box size; drawing it over white removes
        // any alpha.
        QImage same(picture.size(), QImage::Format_RGB888);
        same.fill(Qt::white);
        QPainter p(&same);
        p.drawImage(0, 0, picture);
        return same;
    }
    QImage box(width, height, QImage::Format_RGB888);
    box.fill(Qt::white);
    QRect target;
    // Compare width/height ratios without rounding: W * ph > pw * H.
    if (qint64(width) * picture.height() > qint64(picture.width()) * height) {
        const int scaled = mulDiv(height, picture.width(), picture.height());
        target = QRect((width - scaled) / 2, 0, scaled, height);
    } else {
        // Otherwise the picture fills the width and is centred vertically.
        const int scaled = mulDiv(width, picture.height(), picture.width());
        target = QRect(0, (height - scaled) / 2, width, scaled);
    }
    QPainter p(&box);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    return box;
}

LabelThumbnail loadLabelThumbnail(const QString& path, int width, int height)
{
    LabelThumbnail result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return result;
    const QString ext = info.suffix().toUpper();
    // Only these suffixes are decoded; any other file gives Unchanged without being read.
    if (ext != QLatin1String("JPG") && ext != QLatin1String("JPEG") && ext != QLatin1String("BMP")) {
        result.kind = LabelThumbnail::Kind::Unchanged;
        return result;
    }
    QImageReader reader(path);
    // Applies the file's orientation metadata, such as the EXIF rotation of a JPEG, before
    // scaling.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    // A file with a matching suffix that fails to decode gives Empty, just like a missing file.
    if (picture.isNull())
        return result;
    result.kind = LabelThumbnail::Kind::Picture;
    result.image = LetterBox(picture, width, height);
    return result;
}

} // namespace cave::ui
