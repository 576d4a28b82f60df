// Label photos as a phone takes them, for the benchmarks' collector's cellars.
#pragma once

#include <QString>
#include <QStringList>

namespace cave::bench {

// `count` distinct JPEG files of 2000x1500 pixels with some detail in
// `folder` (label-1.jpg ...), made once and kept; empty when one cannot be written.
QStringList labelPhotos(const QString& folder, int count);

} // namespace cave::bench
