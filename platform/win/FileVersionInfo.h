// The version block of a file. Our binaries carry one as a marked text block
// in an ELF section of its own (see VersionBlock in the common units); other
// files have none.
#pragma once

#include <QMap>
#include <QString>

namespace cave::win {

struct VersionBlock {
    QString countryCode;            // language and code page, 8 hex digits
    QMap<QString, QString> strings; // CompanyName, FileDescription, ...
};

// The marker that opens a block.
inline constexpr const char kVersionBlockMarker[] = "\x01"
                                                    "CAVE-VERSION-BLOCK"
                                                    "\x01";
// The ELF section that holds the block.
inline constexpr const char kVersionSection[] = ".cave_version";

// Empty when the file cannot be read or carries no block. Reads only the
// file's header, its section table and names, and the block's section: a
// few kilobytes, whatever the size of the file.
VersionBlock readVersionBlock(const QString& fileName);

// The text form embedded in binaries: marker, "Translation=XXXXXXXX\n", "Name=Value\n"..., NUL.
QByteArray formatVersionBlock(const VersionBlock& block);

} // namespace cave::win
