// One named section of an ELF file, read through its header and section
// table alone: the rest of the file is never read. Every offset and size
// the file gives is checked against the file and against small bounds, so a
// damaged or hostile file gives nothing rather than a large read.
#pragma once

#include <QByteArray>

class QFileDevice;

namespace cave::win {

// The section's bytes; empty when the file is no ELF file, has no such
// section, or the section lies outside the file or exceeds `maxSize`.
QByteArray readElfSection(QFileDevice& file, const char* name, qint64 maxSize = 64 * 1024);

} // namespace cave::win
