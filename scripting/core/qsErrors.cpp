// Quoting values in messages.
#include "qsErrors.h"

#include <algorithm>

namespace cave::qs {

QString qsQuoted(const QByteArray& value, qsizetype maxBytes)
{
    if (value.size() <= maxBytes)
        return QString::fromUtf8(value);
    // Room for the size; cut at the start of a UTF-8 sequence.
    qsizetype end = std::max<qsizetype>(1, maxBytes * 2 / 3);
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return QString::fromUtf8(value.left(end)) + QStringLiteral("… (%1 bytes)").arg(value.size());
}

QString qsQuoted(const QString& value, qsizetype maxBytes)
{
    if (value.size() <= maxBytes)
        return value;
    qsizetype end = std::max<qsizetype>(1, maxBytes * 2 / 3);
    if (value[end].isLowSurrogate())
        --end;
    return value.left(end) + QStringLiteral("… (%1 characters)").arg(value.size());
}

} // namespace cave::qs
