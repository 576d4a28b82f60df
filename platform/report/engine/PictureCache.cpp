/*
 * Keeps up to 32 decoded pictures in a list ordered by last use, guarded by one mutex, so repeated
 * reads of an unchanged file return the stored image. Entries match by absolute path and are
 * reused only while the file's size and modification time stay the same.
 */
#include "PictureCache.h"

#include "PictureFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

#include <list>

namespace cave::report {

namespace {

constexpr size_t kPictures = 32;
constexpr qsizetype kLargest = 4 * 1024 * 1024; // larger pictures are not kept

struct Cached {
    QString path;
    qint64 size = 0;
    QDateTime modified;
    QImage picture;
};

} // namespace

QImage cachedPicture(const QString& file)
{
    static QMutex mutex;
    static std::list<Cached> cache; // most recent first
    const QFileInfo info(file);
    if (!info.isFile())
        return readWholePicture(file); // resources and the like
    const QString path = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QMutexLocker lock(&mutex);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->path == path) {
            // A file whose size or time changed loses its entry, so the fresh read below replaces
            // it.
            if (it->size == size && it->modified == modified) {
                cache.splice(cache.begin(), cache, it);
                return it->picture;
            }
            cache.erase(it);
            break;
        }
    }
    // The lock is still held here, so concurrent callers wait for this read instead of decoding
    // the same file again.
    QImage picture = readWholePicture(file);
    // Null pictures and ones over 4 MiB of pixel data are returned but not kept; past 32 entries
    // the least recently used one drops off the back.
    if (!picture.isNull() && picture.sizeInBytes() <= kLargest) {
        cache.push_front({path, size, modified, picture});
        if (cache.size() > kPictures)
            cache.pop_back();
    }
    return picture;
}

} // namespace cave::report
