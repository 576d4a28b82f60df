/*
 * Holds the encoded pages, shared strings and pictures behind PageList. append adds bytes to an
 * in-memory buffer and answers a global offset. When the buffer plus the large in-memory pictures
 * pass kMemoryBudget, the buffer moves to a temporary file, and offsets below m_fileSize are then
 * read from the file and the rest from the buffer. Strings are interned to ids, with id 0 the
 * empty text. Pictures are kept once per cache key, and large ones may be written raw to the file
 * and read back through a 16-entry recent cache. After any file failure, everything further stays
 * in memory.
 */
#include "PageStore.h"

#include "SpillFiles.h"

#include <QDir>
#include <QTemporaryFile>

namespace cave::report {

namespace {

// Pictures this small stay in memory whatever their number.
constexpr qsizetype kSmallPicture = 16 * 1024;
// How many pictures read back from the file stay decoded at once.
constexpr size_t kRecentPictures = 16;

bool storedAsIs(QImage::Format f)
{
    // Formats whose bits are written unchanged, while others are converted to ARGB32 first.
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

PageStore::PageStore()
{
    m_strings.emplace_back(); // id 0: the empty text
    m_stringIds.insert(QString(), 0);
}

PageStore::~PageStore() = default;

bool PageStore::writeToFile(const QByteArray& bytes, qint64& offset)
{
    if (m_fileFailed)
        return false;
    if (!m_file) {
        // A function-local static, so stale spill files are removed once per process, on the first
        // store that needs a file.
        static const bool cleaned = [] {
            core::removeStaleSpillFiles();
            return true;
        }();
        Q_UNUSED(cleaned);
        QDir().mkpath(core::spillFolder());
        m_file = std::make_unique<QTemporaryFile>(core::spillFileTemplate());
        if (!m_file->open()) {
            m_file.reset();
            m_fileFailed = true;
            return false;
        }
    }
    // The file ends where its last complete write ended.
    if (!m_file->seek(m_fileSize) || m_file->write(bytes) != bytes.size() || !m_file->flush()) {
        m_fileFailed = true; // everything from here on stays in memory
        return false;
    }
    // The bytes start at the old file end, e.g. a 1000-byte file plus 300 bytes → offset 1000,
    // size 1300.
    offset = m_fileSize;
    m_fileSize += bytes.size();
    return true;
}

QByteArray PageStore::readFromFile(qint64 offset, qint64 size) const
{
    if (!m_file || !m_file->seek(offset))
        return {};
    const QByteArray bytes = m_file->read(size);
    // A short read gives an empty array, never part of the data.
    return bytes.size() == size ? bytes : QByteArray();
}

void PageStore::spillBuffer()
{
    qint64 offset = 0;
    // On failure the buffer is kept, so its pages stay readable at the same offsets.
    if (writeToFile(m_buffer, offset))
        m_buffer.clear();
}

qint64 PageStore::append(const QByteArray& bytes)
{
    // E.g. with 8 MiB in the file and 200 bytes buffered, the offset is 8 MiB + 200. Spilling
    // keeps it valid because the buffer's bytes land exactly at m_fileSize.
    const qint64 offset = m_fileSize + m_buffer.size();
    m_buffer.append(bytes);
    if (m_buffer.size() + m_imageBytes > kMemoryBudget && !m_fileFailed)
        spillBuffer();
    return offset;
}

QByteArray PageStore::read(qint64 offset, qint32 size) const
{
    // Each append lands wholly in the buffer and each spill moves the whole buffer, so a record
    // never straddles the file's end.
    if (offset >= m_fileSize)
        return m_buffer.mid(offset - m_fileSize, size);
    return readFromFile(offset, size);
}

quint32 PageStore::stringId(const QString& text)
{
    const auto it = m_stringIds.constFind(text);
    if (it != m_stringIds.constEnd())
        return it.value();
    // New strings get the next index, and a repeated string returns its first id.
    const auto id = quint32(m_strings.size());
    m_strings.push_back(text);
    m_stringIds.insert(text, id);
    return id;
}

QString PageStore::string(quint32 id) const
{
    // An unknown id reads as the empty text.
    return id < m_strings.size() ? m_strings[id] : QString();
}

quint32 PageStore::imageId(const QImage& image)
{
    if (image.isNull())
        return 0;
    const auto it = m_imageIds.constFind(image.cacheKey());
    if (it != m_imageIds.constEnd())
        return it.value();
    StoredImage stored;
    stored.image = image;
    // Pictures of at most 16 KiB are never counted against the budget nor written to the file.
    const bool large = image.sizeInBytes() > kSmallPicture;
    if (large && m_buffer.size() + m_imageBytes + image.sizeInBytes() > kMemoryBudget && !m_fileFailed) {
        // The buffer's pages are addressed past the file's end: they go first.
        spillBuffer();
    }
    // Written raw only if the buffer is empty, that is, the spill above succeeded or nothing was
    // buffered.
    if (large && m_buffer.isEmpty() && m_imageBytes + image.sizeInBytes() > kMemoryBudget && !m_fileFailed) {
        const QImage bits = storedAsIs(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32);
        const QByteArray bytes(reinterpret_cast<const char*>(bits.constBits()), bits.sizeInBytes());
        if (writeToFile(bytes, stored.offset)) {
            stored.image = QImage();
            stored.width = bits.width();
            stored.height = bits.height();
            stored.bytesPerLine = bits.bytesPerLine();
            stored.format = bits.format();
        }
    }
    if (!stored.image.isNull())
        m_imageBytes += large ? image.sizeInBytes() : 0;
    m_images.push_back(std::move(stored));
    // The id is index + 1, leaving 0 for no picture.
    const auto id = quint32(m_images.size());
    // Cache keys are never reused, also after a picture moved to the file.
    m_imageIds.insert(image.cacheKey(), id);
    return id;
}

QImage PageStore::loadImage(const StoredImage& stored) const
{
    const QByteArray bytes = readFromFile(stored.offset, qint64(stored.bytesPerLine) * stored.height);
    if (bytes.isEmpty())
        return {};
    QImage image(stored.width, stored.height, stored.format);
    // The rebuilt image must have the same row stride for the raw bytes to fit.
    if (image.isNull() || image.bytesPerLine() != stored.bytesPerLine)
        return {};
    memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    return image;
}

QImage PageStore::image(quint32 id) const
{
    if (id == 0 || id > m_images.size())
        return {};
    const StoredImage& stored = m_images[id - 1];
    // Either held in memory, or never written (null stays null).
    if (!stored.image.isNull() || stored.offset < 0)
        return stored.image;
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
        if (it->first == id) {
            // A hit moves to the front, so the list stays ordered by last use.
            m_recent.splice(m_recent.begin(), m_recent, it);
            return it->second;
        }
    }
    QImage image = loadImage(stored);
    m_recent.emplace_front(id, image);
    // Beyond 16 pictures, the least recently read one is dropped, and a failed load is cached as a
    // null image too.
    if (m_recent.size() > kRecentPictures)
        m_recent.pop_back();
    return image;
}

} // namespace cave::report
