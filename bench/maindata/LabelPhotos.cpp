/*
 * Makes numbered JPEG label photos in a folder for the benchmarks. Each is a pale tinted
 * background with 400 random coloured lines and a centred caption, drawn with QPainter and saved
 * at quality 90. A file that already reads as 2000x1500 is kept as it is.
 */
#include "LabelPhotos.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

namespace cave::bench {

QStringList labelPhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QStringList files;
    QRandomGenerator gen(1855);
    for (int i = 1; i <= count; ++i) {
        const QString file = folder + QStringLiteral("/label-%1.jpg").arg(i);
        files << file;
        if (QImageReader(file).size() == QSize(2000, 1500))
            continue;
        QImage photo(2000, 1500, QImage::Format_RGB32);
        // The hue steps by 33 degrees per file: i = 11 gives 363 % 360 = 3.
        photo.fill(QColor::fromHsv(i * 33 % 360, 60, 225));
        QPainter p(&photo);
        for (int k = 0; k < 400; ++k) {
            p.setPen(QColor::fromHsv(gen.bounded(360), gen.bounded(255), gen.bounded(255)));
            p.drawLine(gen.bounded(2000), gen.bounded(1500), gen.bounded(2000), gen.bounded(1500));
        }
        QFont font = p.font();
        font.setPixelSize(180);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(photo.rect(), Qt::AlignCenter, QStringLiteral("Château %1\nGrand Vin").arg(i));
        p.end();
        if (!photo.save(file, "JPEG", 90))
            return {};
    }
    return files;
}

} // namespace cave::bench
