// Names of QSP code compare case-insensitively in ASCII (bytes from 128 up compare as they are).
#pragma once

#include <QByteArray>

namespace cave::qs {

inline bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key under which a name is filed in a hash: its ASCII lower-case spelling.
inline QByteArray nameKey(const QByteArray& name)
{
    return name.toLower();
}

} // namespace cave::qs
