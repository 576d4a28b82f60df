#include "WholePicture.h"

#include <cstring>

namespace cave {

namespace {

using Bytes = const uchar*;

quint32 bigEndian32(Bytes p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

quint32 littleEndian32(Bytes p)
{
    return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

quint16 littleEndian16(Bytes p)
{
    return quint16(p[1] << 8 | p[0]);
}

// Segments up to the end-of-image marker; the entropy-coded data after each
// start of scan runs to the next marker that is not a restart.
bool wholeJpeg(Bytes d, qint64 n)
{
    qint64 i = 2;
    for (;;) {
        const void* found = i < n ? std::memchr(d + i, 0xFF, size_t(n - i)) : nullptr;
        if (!found)
            return false;
        i = static_cast<Bytes>(found) - d;
        while (i < n && d[i] == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const uchar code = d[i++];
        if (code == 0xD9)
            return true;
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue;
        if (i + 2 > n)
            return false;
        const qint64 length = d[i] << 8 | d[i + 1];
        if (length < 2 || i + length > n)
            return false;
        i += length;
        if (code != 0xDA)
            continue;
        for (;;) {
            const void* ff = i < n ? std::memchr(d + i, 0xFF, size_t(n - i)) : nullptr;
            if (!ff)
                return false;
            i = static_cast<Bytes>(ff) - d;
            if (i + 1 >= n)
                return false;
            const uchar next = d[i + 1];
            if (next != 0x00 && (next < 0xD0 || next > 0xD7))
                break;
            i += 2;
        }
    }
}

// Chunks (length, type, data, check sum) up to IEND.
bool wholePng(Bytes d, qint64 n)
{
    qint64 i = 8;
    for (;;) {
        if (i + 12 > n)
            return false;
        const qint64 end = i + 12 + qint64(bigEndian32(d + i));
        if (end > n)
            return false;
        if (std::memcmp(d + i + 4, "IEND", 4) == 0)
            return true;
        i = end;
    }
}

// Data sub-blocks up to their empty block; false when the data ends first.
bool skipSubBlocks(Bytes d, qint64 n, qint64& i)
{
    for (;;) {
        if (i >= n)
            return false;
        const int size = d[i++];
        if (size == 0)
            return true;
        i += size;
    }
}

qint64 gifColourTable(uchar flags)
{
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

// Extensions and images up to the trailer.
bool wholeGif(Bytes d, qint64 n)
{
    if (n < 13)
        return false;
    qint64 i = 13 + gifColourTable(d[10]);
    for (;;) {
        if (i >= n)
            return false;
        switch (d[i++]) {
        case 0x3B: // trailer
            return true;
        case 0x21: // extension: its label, then its blocks
            ++i;
            if (!skipSubBlocks(d, n, i))
                return false;
            break;
        case 0x2C: // image: descriptor, colour table, code size, then its data
            if (i + 9 > n)
                return false;
            i += 9 + gifColourTable(d[i + 8]) + 1;
            if (!skipSubBlocks(d, n, i))
                return false;
            break;
        default:
            return false;
        }
    }
}

// The pixel bytes the header names, after the offset it gives them at.
bool wholeBmp(Bytes d, qint64 n)
{
    if (n < 26)
        return false;
    const qint64 offset = littleEndian32(d + 10);
    const quint32 header = littleEndian32(d + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    qint64 imageSize = 0;
    if (header == 12) {
        width = littleEndian16(d + 18);
        height = littleEndian16(d + 20);
        bits = littleEndian16(d + 24);
    } else if (header >= 40 && n >= 54) {
        width = qint32(littleEndian32(d + 18));
        height = qint32(littleEndian32(d + 22));
        bits = littleEndian16(d + 28);
        compression = littleEndian32(d + 30);
        imageSize = littleEndian32(d + 34);
    } else {
        return header < 40; // another header is left to the decoder; a long one cut short is not
    }
    qint64 pixels = 0;
    if (compression == 0 || compression == 3 || compression == 6)
        pixels = (width * bits + 31) / 32 * 4 * (height < 0 ? -height : height);
    else
        pixels = imageSize; // compressed: the size the header gives, when it gives one
    return width <= 0 || offset + pixels <= n;
}

} // namespace

bool isWholePicture(const QByteArray& data)
{
    const auto d = reinterpret_cast<Bytes>(data.constData());
    const qint64 n = data.size();
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        return wholeJpeg(d, n);
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return wholePng(d, n);
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return wholeGif(d, n);
    if (data.startsWith("BM"))
        return wholeBmp(d, n);
    return true;
}

} // namespace cave
