/*
 * Reads a file's dedicated ELF section and parses its marker-prefixed Name=Value lines into a
 * VersionBlock, or builds that text from a block. The Translation line fills countryCode, and
 * every other line goes into strings.
 */
#include "FileVersionInfo.h"

#include "ElfSection.h"

#include <QFile>

namespace cave::win {

namespace {

VersionBlock parseBlock(const QByteArray& section)
{
    VersionBlock block;
    const QByteArray marker(kVersionBlockMarker);
    if (!section.startsWith(marker))
        return block;
    // The text ends at the first NUL after the marker, or at the section's end when there is none.
    qsizetype end = section.indexOf('\0', marker.size());
    if (end < 0)
        end = section.size();
    const QList<QByteArray> lines = section.mid(marker.size(), end - marker.size()).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        // Skips lines without '=' or with an empty name ("=x" gives eq 0). A repeated name keeps
        // its last value.
        if (eq <= 0)
            continue;
        const QString name = QString::fromUtf8(line.left(eq));
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (name == QLatin1String("Translation"))
            block.countryCode = value;
        else
            block.strings.insert(name, value);
    }
    return block;
}

} // namespace

VersionBlock readVersionBlock(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return parseBlock(readElfSection(f, kVersionSection));
}

QByteArray formatVersionBlock(const VersionBlock& block)
{
    QByteArray out(kVersionBlockMarker);
    out += "Translation=" + block.countryCode.toUtf8() + '\n';
    for (auto it = block.strings.cbegin(); it != block.strings.cend(); ++it)
        out += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    return out;
}

} // namespace cave::win
