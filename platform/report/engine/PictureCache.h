// Pictures read from files, kept while the file stays the same, so that a
// picture printed on every line (the bottle of a drinking window) is read
// once and its pixels are shared by every page that shows it (internal to
// the engine).
#pragma once

#include <QImage>
#include <QString>

namespace cave::report {

// The picture of a file in any format Qt reads; null when it cannot be read
// whole (readWholePicture).
QImage cachedPicture(const QString& file);

} // namespace cave::report
