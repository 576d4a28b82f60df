/*
 * Builds the label picture cases. labelImage draws the 60x40 picture, encoded() writes it through
 * Qt's writers, transparentGif and alphaBmp assemble their files byte by byte, and cut() shortens
 * a file inside its data. Tests write a case with writeLabelPicture, fit it into a box, and check
 * the result with fittedPictureFault or isFittedLabel. Both of those find the picture's place in
 * the box with fittedRect and compare colours with looksLike.
 */
#include "LabelPictureCases.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRect>

#include <cstdlib>

namespace cave::test {

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

bool inMiddle(int x)
{
    // With kWidth 60 this is x 20 to 39.
    return x >= kWidth / 3 && x < 2 * kWidth / 3;
}

// Transparent parts are black underneath, as most writers leave them.
QImage labelImage(bool transparent)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kHeight; ++y) {
        // A reader that ignores alpha shows black outside the middle, which fittedPictureFault
        // reports.
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, inMiddle(x) ? kLabelRed.rgb() : transparent ? qRgba(0, 0, 0, 0) : kLabelBlue.rgb());
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Progressive writing matters only for JPEG here; it gives the progressive.jpg case.
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

void putLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Literal codes of 9 bits, a clear code before the table would widen them.
QByteArray gifPixels(const QImage& image)
{
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    // Packs each 9-bit code from the lowest bit up: put(256) on empty bits writes byte 0x00 and
    // leaves 1 bit pending.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    put(256);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A clear at most every 250 codes keeps the decoder's table under 512 entries, the
            // size at which codes would widen to 10 bits. After a clear the table starts at 258,
            // and the 249 codes after the first add one each, reaching 507.
            if (sinceClear++ == 250) {
                put(256);
                sinceClear = 1;
            }
            // Palette index 1 is the red of the middle; index 0 is the transparent colour.
            put(inMiddle(x) ? 1 : 0);
        }
    }
    // 257 is the end-of-information code for 8-bit pixel data.
    put(257);
    // Flushes the last partial byte, its high bits zero.
    if (count > 0)
        packed.append(char(bits & 0xFF));
    QByteArray blocks;
    // Data goes out in sub-blocks of at most 255 bytes, each led by its length; the trailing zero
    // byte is the empty block that ends them.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(char(block.size()));
        blocks.append(block);
    }
    return blocks + QByteArray(1, '\0');
}

// Colour 0 transparent, colour 1 the red.
QByteArray transparentGif()
{
    QByteArray gif("GIF89a");
    putLittleEndian(gif, kWidth, 2);
    putLittleEndian(gif, kHeight, 2);
    gif.append("\xF7\x00\x00", 3);
    // Only entry 1 is set, to kLabelRed; every other entry stays black.
    QByteArray palette(256 * 3, '\0');
    palette[3] = char(kLabelRed.red());
    palette[4] = char(kLabelRed.green());
    palette[5] = char(kLabelRed.blue());
    gif.append(palette);
    gif.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    gif.append("\x2C\x00\x00\x00\x00", 5);
    putLittleEndian(gif, kWidth, 2);
    putLittleEndian(gif, kHeight, 2);
    gif.append("\x00\x08", 2);
    gif.append(gifPixels(labelImage(true)));
    gif.append('\x3B');
    return gif;
}

// A 32-bit BMP with a version 4 header and an alpha mask.
QByteArray alphaBmp()
{
    const QImage image = labelImage(true);
    // The 14-byte file header and the 108-byte info header come before the pixels, which take
    // 60*40*4 = 9600 bytes.
    const quint32 offset = 14 + 108;
    const quint32 pixels = kWidth * kHeight * 4;
    QByteArray bmp("BM");
    putLittleEndian(bmp, offset + pixels, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, offset, 4);
    putLittleEndian(bmp, 108, 4);
    putLittleEndian(bmp, kWidth, 4);
    putLittleEndian(bmp, kHeight, 4);
    putLittleEndian(bmp, 1, 2);
    putLittleEndian(bmp, 32, 2);
    putLittleEndian(bmp, 3, 4); // bit fields
    putLittleEndian(bmp, pixels, 4);
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, 0, 4);
    for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        putLittleEndian(bmp, mask, 4);
    putLittleEndian(bmp, 0x73524742, 4); // sRGB
    bmp.append(QByteArray(36 + 12, '\0'));
    // A positive height means rows are stored bottom to top.
    for (int y = kHeight - 1; y >= 0; --y) {
        // Each QRgb is 0xAARRGGBB, so written little-endian its bytes are blue, green, red, alpha,
        // matching the masks above.
        for (int x = 0; x < kWidth; ++x)
            putLittleEndian(bmp, image.pixel(x, y), 4);
    }
    return bmp;
}

// Cut inside the picture's data, past its headers and tables, as a copy
// that stopped leaves it.
QByteArray cut(const QByteArray& whole, const QByteArray& dataStart = QByteArray())
{
    // The kept length is everything before the data's start plus half of what follows, e.g. a
    // 1000-byte file whose data starts at 600 keeps 800 bytes.
    const qsizetype start = dataStart.isEmpty() ? 0 : whole.indexOf(dataStart);
    return whole.left(start + (whole.size() - start) / 2);
}

} // namespace

std::vector<LabelPictureCase> labelPictureCases()
{
    // The opaque picture serves JPEG and flat BMP; PNG, GIF and alpha BMP are built from the
    // transparent one.
    const QImage opaque = labelImage(false);
    const QByteArray jpeg = encoded(opaque, "JPEG");
    const QByteArray png = encoded(labelImage(true), "PNG");
    const QByteArray gif = transparentGif();
    const QByteArray bmp = encoded(opaque, "BMP");
    // Only the whole files have prints true; transparent is true just for the PNG, the GIF and the
    // alpha BMP.
    return {
        {QStringLiteral("photo.jpg"), jpeg, true, false},
        {QStringLiteral("progressive.jpg"), encoded(opaque, "JPEG", true), true, false},
        {QStringLiteral("trailing.jpg"), jpeg + QByteArray("bytes after the end"), true, false},
        {QStringLiteral("alpha.png"), png, true, true},
        {QStringLiteral("transparent.gif"), gif, true, true},
        {QStringLiteral("alpha.bmp"), alphaBmp(), true, true},
        {QStringLiteral("flat.bmp"), bmp, true, false},
        {QStringLiteral("cut.jpg"), cut(jpeg, QByteArray("\xFF\xDA")), false, false},
        {QStringLiteral("cut.png"), cut(png, QByteArray("IDAT")), false, false},
        {QStringLiteral("cut.gif"), cut(gif, QByteArray("\x2C\x00\x00\x00\x00", 5)), false, false},
        {QStringLiteral("cut.bmp"), cut(bmp), false, false},
        {QStringLiteral("empty.jpg"), QByteArray(), false, false},
        {QStringLiteral("text.jpg"), QByteArray("not a picture"), false, false},
    };
}

QString writeLabelPicture(const QString& folder, const LabelPictureCase& picture)
{
    const QString path = folder + QLatin1Char('/') + picture.file;
    QFile file(path);
    // A failure to open, write or flush gives the same empty answer; the file closes when it goes
    // out of scope.
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size() || !file.flush())
        return {};
    return path;
}

bool looksLike(const QColor& seen, const QColor& expected, int tolerance)
{
    // Alpha is not compared, only the three colour channels, each within the tolerance.
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance;
}

namespace {

// Where the picture sits in a box it was fitted into.
QRect fittedRect(const QSize& box)
{
    // Compares aspect ratios by cross-multiplying in 64 bits. A 300x100 box is wider than 3:2, so
    // the picture takes the full height, 100*60/40 = 150 wide, at x (300-150)/2 = 75.
    if (qint64(box.width()) * kHeight > qint64(box.height()) * kWidth) {
        const int w = box.height() * kWidth / kHeight;
        return {(box.width() - w) / 2, 0, w, box.height()};
    }
    const int h = box.width() * kHeight / kWidth;
    return {0, (box.height() - h) / 2, box.width(), h};
}

} // namespace

QString fittedPictureFault(const QImage& fitted, const LabelPictureCase& picture)
{
    const QRect drawn = fittedRect(fitted.size());
    const int y = drawn.center().y();
    // The centre of the drawn rect falls in the red middle third whatever the box's size.
    if (!looksLike(fitted.pixelColor(drawn.center()), kLabelRed))
        return QStringLiteral("its middle is %1").arg(fitted.pixelColor(drawn.center()).name());
    // Any near-black pixel counts, inside the picture or out, as transparent parts shown over
    // their black underneath would be.
    for (int py = 0; py < fitted.height(); ++py) {
        for (int px = 0; px < fitted.width(); ++px) {
            if (looksLike(fitted.pixelColor(px, py), Qt::black, 30))
                return QStringLiteral("black at %1,%2").arg(px).arg(py);
        }
    }
    // The top-left pixel stands for the background that transparent thirds should show.
    const QColor background = fitted.pixelColor(0, 0);
    const QColor outer = picture.transparent ? background : kLabelBlue;
    // One sixth in from each edge lands in the middle of an outer third: for a drawn rect at x 75
    // and 150 wide, that is x 100 and 199.
    for (const int x : {drawn.left() + drawn.width() / 6, drawn.right() - drawn.width() / 6}) {
        if (!looksLike(fitted.pixelColor(x, y), outer))
            return QStringLiteral("%1 at %2,%3 where %4 was expected")
                .arg(fitted.pixelColor(x, y).name())
                .arg(x)
                .arg(y)
                .arg(outer.name());
    }
    return {};
}

bool isFittedLabel(const QImage& image)
{
    // A null image answers false before any pixel is read.
    return !image.isNull() && looksLike(image.pixelColor(fittedRect(image.size()).center()), kLabelRed);
}

} // namespace cave::test
