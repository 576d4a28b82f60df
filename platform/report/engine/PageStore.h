// Where the pages of a document are kept packed (internal to the engine; see
// PageList in PageModel.h): encoded pages appended to an in-memory buffer
// that moves to a spill file of the user's cache folder once it outgrows a few megabytes, the names
// and fonts the pages share, and their pictures, each kept once (large ones
// also go to the file once many are held). Append-only: an offset once
// answered stays valid for every list that shares the store.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <list>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace cave::report {

class PageStore {
  public:
    // Bytes kept in memory before pages and pictures move to the file.
    static constexpr qint64 kMemoryBudget = 8 * 1024 * 1024;

    PageStore();
    ~PageStore();
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    qint64 append(const QByteArray& bytes);
    QByteArray read(qint64 offset, qint32 size) const;

    quint32 stringId(const QString& text);
    QString string(quint32 id) const;

    // 0 stands for no picture.
    quint32 imageId(const QImage& image);
    QImage image(quint32 id) const;

    // Bytes written to the temporary file so far (tests, benchmarks).
    qint64 spilledBytes() const { return m_fileSize; }

  private:
    struct StoredImage {
        QImage image; // null once moved to the file
        qint64 offset = -1;
        int width = 0;
        int height = 0;
        qsizetype bytesPerLine = 0;
        QImage::Format format = QImage::Format_Invalid;
    };

    bool writeToFile(const QByteArray& bytes, qint64& offset);
    QByteArray readFromFile(qint64 offset, qint64 size) const;
    void spillBuffer();
    QImage loadImage(const StoredImage& stored) const;

    std::unique_ptr<QTemporaryFile> m_file;
    bool m_fileFailed = false;
    qint64 m_fileSize = 0; // the buffer's bytes start after these
    QByteArray m_buffer;
    std::vector<QString> m_strings;
    QHash<QString, quint32> m_stringIds;
    std::vector<StoredImage> m_images; // id - 1
    QHash<qint64, quint32> m_imageIds; // QImage::cacheKey -> id
    qint64 m_imageBytes = 0;           // pictures held in memory
    // The pictures read back from the file last, most recent first.
    mutable std::list<std::pair<quint32, QImage>> m_recent;
};

} // namespace cave::report
