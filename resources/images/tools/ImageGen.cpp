// Draws every picture of the program into its "Images/" folder:
//   cave_imagegen <Images folder>
// Bitmaps are written as 24-bit BMP on white (the colour the program makes
// transparent), flags as PNG, illustrations as JPEG.
#include "Painters.h"
#include "PictureList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

using namespace cave::images;

namespace {

bool writePicture(const QString& folder, const PictureSpec& spec, const Draw& draw)
{
    // spec.file may name a subfolder, as the bottle pictures do, so that folder is created before
    // writing.
    const QString path = QDir(folder).filePath(QString::fromUtf8(spec.file));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(spec.width, spec.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, QRectF(0, 0, spec.width, spec.height));
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    return image.save(path, suffix == QLatin1String("png") ? "PNG" : "JPG", 92);
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform when none is set, so the tool runs without a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication, which removes the Qt options it knows from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: cave_imagegen <Images folder>\n");
        return 2;
    }
    Painters painters;
    addLargeIcons(painters);
    addSmallPictures(painters);
    addIllustrations(painters);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    int failed = 0;
    for (const PictureSpec& spec : kPictures) {
        const auto draw = painters.constFind(QString::fromUtf8(spec.file));
        // A picture with no painter or a failed write is reported and the loop goes on; painters
        // not named in kPictures are never drawn.
        if (draw == painters.constEnd() || !writePicture(folder, spec, *draw)) {
            std::fprintf(stderr, "cave_imagegen: cannot make %s\n", spec.file);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
