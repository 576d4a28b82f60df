// Whether picture data runs to its end. A JPEG or BMP file cut short (a
// copy or a download that stopped) decodes in part without any error, its
// missing rows grey or black; whoever reads picture files checks them first.
#pragma once

#include <QByteArray>

namespace cave {

// False when `data` is a JPEG, PNG, GIF or BMP picture that ends before its
// format's end (no end-of-image marker, no IEND chunk, an image's data
// blocks or the trailer missing, fewer pixel bytes than its header names).
// Data of another format is left to its decoder: true.
bool isWholePicture(const QByteArray& data);

} // namespace cave
