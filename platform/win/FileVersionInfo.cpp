#include "FileVersionInfo.h"

#include <QFile>

namespace cave::win {

VersionBlock readVersionBlock(const QString& fileName)
{
    VersionBlock block;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return block;
    const QByteArray bytes = f.readAll();
    // The marker text also stands alone in the reader's own code: take the
    // occurrence that opens a block.
    const QByteArray marker(kVersionBlockMarker);
    qsizetype at = bytes.indexOf(marker);
    while (at >= 0 && !bytes.mid(at + marker.size(), 12).startsWith("Translation="))
        at = bytes.indexOf(marker, at + 1);
    if (at < 0)
        return block;
    const qsizetype start = at + marker.size();
    qsizetype end = bytes.indexOf('\0', start);
    if (end < 0)
        end = bytes.size();
    const QList<QByteArray> lines = bytes.mid(start, end - start).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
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

QByteArray formatVersionBlock(const VersionBlock& block)
{
    QByteArray out(kVersionBlockMarker);
    out += "Translation=" + block.countryCode.toUtf8() + '\n';
    for (auto it = block.strings.cbegin(); it != block.strings.cend(); ++it)
        out += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    return out;
}

} // namespace cave::win
