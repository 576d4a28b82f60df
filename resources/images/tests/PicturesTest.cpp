/*
 * Checks the generated pictures in the program's Images folder against kPictures: each file
 * exists, its content format matches its suffix, its size matches the spec and each BMP is 24-bit.
 * Four bitmaps are also checked for a white corner and a drawn centre.
 */
#include "PictureList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace cave::images;

namespace {

TEST(ProgramPictures, everyPictureIsThereWithItsSizeAndFormat)
{
    const QString folder = cave::test::appFolder() + QStringLiteral("Images/");
    for (const PictureSpec& spec : kPictures) {
        const QString path = folder + QString::fromUtf8(spec.file);
        SCOPED_TRACE(spec.file);
        ASSERT_TRUE(QFileInfo::exists(path));
        const QString suffix = QFileInfo(path).suffix().toLower();
        // QImageReader names the JPEG format "jpeg", so a .jpg suffix is compared with that name.
        EXPECT_EQ(QString::fromLatin1(QImageReader::imageFormat(path)),
                  suffix == QLatin1String("jpg") ? QStringLiteral("jpeg") : suffix);
        QImageReader reader(path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(spec.width, spec.height));
        if (suffix == QLatin1String("bmp")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray head = file.read(30);
            EXPECT_TRUE(head.startsWith("BM"));
            // After the 14-byte BMP file header the bit-count field sits at byte 28, inside the 30
            // bytes read; only its low byte is compared.
            EXPECT_EQ(quint8(head[28]), 24); // 24 bits per pixel
        }
    }
}

TEST(ProgramPictures, scoreAndButtonPicturesStandOnWhite)
{
    const QString folder = cave::test::appFolder() + QStringLiteral("Images/");
    for (const char* name : {"etoile20x20_jaune.bmp", "Heart-Red.bmp", "new32x32.bmp", "close32x32.bmp"}) {
        const QImage image(folder + QLatin1String(name));
        // The bottom-left pixel must keep the white background while the centre must be drawn on.
        EXPECT_EQ(QColor(image.pixel(0, image.height() - 1)), QColor(Qt::white)) << name;
        EXPECT_NE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::white)) << name;
    }
}

} // namespace
