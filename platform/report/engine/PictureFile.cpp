/*
 * Reads a picture file into memory, mapping it where the file allows, and decodes it only when
 * isWholePicture accepts the bytes, optionally at a reduced size.
 */
#include "PictureFile.h"

#include "WholePicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace cave::report {

QImage readWholePicture(const QString& file, const QSize& drawnSize)
{
    QFile f(file);
    if (file.isEmpty() || !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    // Mapped rather than copied where the file allows it.
    uchar* mapped = f.size() > 0 ? f.map(0, f.size()) : nullptr;
    QByteArray data =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(f.size())) : f.readAll();
    QImage picture;
    if (isWholePicture(data)) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize full = reader.size();
        // Example: a 4000×3000 photo drawn at 100×75 exceeds 200×150 both ways, so it is decoded
        // at 200×150; KeepAspectRatioByExpanding keeps both sides at least twice the drawn size.
        if (drawnSize.isValid() && full.isValid() && full.width() > 2 * drawnSize.width() &&
            full.height() > 2 * drawnSize.height())
            reader.setScaledSize(full.scaled(2 * drawnSize, Qt::KeepAspectRatioByExpanding));
        picture = reader.read();
    }
    // The array wraps the mapped memory without owning it, so it is cleared before the mapping is
    // released.
    data.clear();
    if (mapped)
        f.unmap(mapped);
    // A decode with zero width or height counts as a failure.
    return picture.width() > 0 && picture.height() > 0 ? picture : QImage();
}

} // namespace cave::report
