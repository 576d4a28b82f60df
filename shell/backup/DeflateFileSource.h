// A libzip source that reads a file and hands libzip its deflate stream,
// compressed here at level 9 with zlib's default memory level. libzip's own
// level 9 also raises the memory level, which on database files is both
// slower and larger; libzip copies an already deflated stream as it is.
#pragma once

#include <QString>

struct zip;
struct zip_source;

namespace cave::backup {

// A new source owned by the caller until zip_file_add takes it; null on failure.
zip_source* deflateFileSource(zip* archive, const QString& path);

} // namespace cave::backup
