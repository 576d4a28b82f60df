// Figures of this process from /proc/self/status, for the benchmarks.
#pragma once

#include <QByteArray>
#include <QFile>

namespace cave::bench {

// A field in kB ("VmRSS:" resident now, "VmHWM:" the highest so far); 0 when unknown.
inline long processStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return 0;
}

} // namespace cave::bench
