#include "ElfSection.h"

#include <QFileDevice>

#include <cstring>

namespace cave::win {

namespace {

constexpr qint64 kMaxTable = 1 << 20; // section table and section names
constexpr quint32 kNoBits = 8;        // SHT_NOBITS: no bytes in the file

// Reads the integer of `size` bytes at `at` in the byte order of the file.
quint64 number(const QByteArray& bytes, qsizetype at, int size, bool bigEndian)
{
    if (at < 0 || at + size > bytes.size())
        return 0;
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const int index = bigEndian ? i : size - 1 - i;
        value = (value << 8) | quint8(bytes[at + index]);
    }
    return value;
}

QByteArray readAt(QFileDevice& file, quint64 offset, quint64 size, qint64 limit)
{
    if (size > quint64(limit) || offset > quint64(file.size()) || size > quint64(file.size()) - offset)
        return {};
    if (!file.seek(qint64(offset)))
        return {};
    QByteArray bytes = file.read(qint64(size));
    return bytes.size() == qsizetype(size) ? bytes : QByteArray();
}

// The layout of the two ELF classes: where each field of the header and of
// a section header lies, and how wide it is.
struct Layout {
    int tableAt, tableAtSize;       // e_shoff
    int entrySizeAt;                // e_shentsize (16 bits)
    int countAt;                    // e_shnum (16 bits)
    int namesIndexAt;               // e_shstrndx (16 bits)
    int minEntry;                   // size of one section header
    int typeAt;                     // sh_type (32 bits)
    int offsetAt, sizeAt, wordSize; // sh_offset, sh_size
};

constexpr Layout kElf32{0x20, 4, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 4};
constexpr Layout kElf64{0x28, 8, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 8};

} // namespace

QByteArray readElfSection(QFileDevice& file, const char* name, qint64 maxSize)
{
    const QByteArray header = readAt(file, 0, 64, 64);
    if (header.size() < 52 || !header.startsWith("\x7f"
                                                 "ELF"))
        return {};
    const quint8 elfClass = quint8(header[4]);
    const quint8 order = quint8(header[5]);
    if ((elfClass != 1 && elfClass != 2) || (order != 1 && order != 2))
        return {};
    const Layout& l = elfClass == 1 ? kElf32 : kElf64;
    const bool big = order == 2;
    const quint64 tableAt = number(header, l.tableAt, l.tableAtSize, big);
    const quint64 entrySize = number(header, l.entrySizeAt, 2, big);
    const quint64 count = number(header, l.countAt, 2, big);
    const quint64 namesIndex = number(header, l.namesIndexAt, 2, big);
    if (entrySize < quint64(l.minEntry) || count == 0 || namesIndex >= count)
        return {};
    const QByteArray table = readAt(file, tableAt, entrySize * count, kMaxTable);
    if (table.isEmpty())
        return {};
    const auto field = [&](quint64 index, int at, int size) {
        return number(table, qsizetype(index * entrySize) + at, size, big);
    };
    const QByteArray names =
        readAt(file, field(namesIndex, l.offsetAt, l.wordSize), field(namesIndex, l.sizeAt, l.wordSize), kMaxTable);
    const qsizetype nameSize = qsizetype(std::strlen(name));
    for (quint64 i = 0; i < count; ++i) {
        const quint64 nameAt = field(i, 0, 4);
        if (nameAt + nameSize >= quint64(names.size()) || std::memcmp(names.constData() + nameAt, name, nameSize + 1))
            continue;
        if (field(i, l.typeAt, 4) == kNoBits)
            return {};
        return readAt(file, field(i, l.offsetAt, l.wordSize), field(i, l.sizeAt, l.wordSize), maxSize);
    }
    return {};
}

} // namespace cave::win
