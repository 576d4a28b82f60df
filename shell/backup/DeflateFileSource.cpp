/*
 * Implements a libzip function source whose state is a DeflateFile, driven through callback by
 * libzip's commands. OPEN starts a raw deflate stream, and READ fills libzip's buffer from 256 KiB
 * file chunks. Along the way it keeps the CRC and byte count, so a STAT after the stream ends can
 * report them. CLOSE ends the stream, and FREE deletes the object itself. deflateFileSource
 * deletes the state only when libzip cannot wrap it.
 */
#include "DeflateFileSource.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <vector>

namespace cave::backup {

namespace {

constexpr int kLevel = 9;
constexpr int kMemoryLevel = 8;
// 256 * 1024 = 262144 bytes read from the file per refill.
constexpr qint64 kChunk = 256 * 1024;

class DeflateFile {
  public:
    // Size and time are captured here, so a STAT before reading reports the file's size as it was
    // at construction.
    explicit DeflateFile(const QString& path) : m_file(path), m_input(kChunk)
    {
        zip_error_init(&m_error);
        const QFileInfo info(path);
        m_expectedSize = info.size();
        m_mtime = info.lastModified().toSecsSinceEpoch();
    }
    ~DeflateFile()
    {
        close();
        zip_error_fini(&m_error);
    }

    // Only the commands below are served; SUPPORTS declares exactly these six, with no seek, and
    // any other command records ZIP_ER_OPNOTSUPP and returns -1.
    zip_int64_t command(void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            return open();
        case ZIP_SOURCE_READ:
            return read(static_cast<Bytef*>(data), len);
        case ZIP_SOURCE_CLOSE:
            close();
            return 0;
        case ZIP_SOURCE_STAT:
            return stat(static_cast<zip_stat_t*>(data), len);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, len);
        case ZIP_SOURCE_FREE:
            // After this no member may be touched; the branch returns 0 without using the object.
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

  private:
    zip_int64_t fail(int zipError)
    {
        // A system error code (EIO) is attached only to read failures; other failures carry 0.
        zip_error_set(&m_error, zipError, zipError == ZIP_ER_READ ? EIO : 0);
        return -1;
    }

    zip_int64_t open()
    {
        // Closing first lets a second OPEN restart from the file's start with a fresh stream and
        // counters.
        close();
        if (!m_file.open(QIODevice::ReadOnly))
            return fail(ZIP_ER_OPEN);
        m_stream = z_stream{};
        // Negative window bits select raw deflate with no zlib header or trailer, the form a zip
        // entry stores.
        if (deflateInit2(&m_stream, kLevel, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
            m_file.close();
            return fail(ZIP_ER_MEMORY);
        }
        m_deflating = true;
        m_crc = crc32(0, nullptr, 0);
        m_read = 0;
        m_inputDone = false;
        m_finished = false;
        return 0;
    }

    bool fillInput()
    {
        // Only a read of 0 bytes marks the end; a short read is compressed like a full one, and
        // the next call reads again.
        const qint64 n = m_file.read(reinterpret_cast<char*>(m_input.data()), kChunk);
        if (n < 0)
            return false;
        m_inputDone = n == 0;
        // crc32 with a length of 0 leaves the running value unchanged, so the final empty read
        // does not alter it.
        m_crc = crc32(m_crc, m_input.data(), uInt(n));
        m_read += n;
        m_stream.next_in = m_input.data();
        m_stream.avail_in = uInt(n);
        return true;
    }

    // Fills up to len bytes of deflate output. Input is refilled only once the last chunk is used
    // up, and the stream is finished with Z_FINISH once the input has ended. Z_BUF_ERROR is
    // tolerated as "no progress this round". After Z_STREAM_END the loop stops, and later calls
    // return 0, which libzip reads as end of data.
    zip_int64_t read(Bytef* out, zip_uint64_t len)
    {
        m_stream.next_out = out;
        // avail_out is 32 bits wide, so a larger request is capped to UINT32_MAX and the call
        // returns only what fit.
        m_stream.avail_out = uInt(std::min<zip_uint64_t>(len, UINT32_MAX));
        const uInt wanted = m_stream.avail_out;
        while (m_stream.avail_out > 0 && !m_finished) {
            if (m_stream.avail_in == 0 && !m_inputDone && !fillInput())
                return fail(ZIP_ER_READ);
            const int rc = deflate(&m_stream, m_inputDone ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                m_finished = true;
            else if (rc != Z_OK && rc != Z_BUF_ERROR)
                return fail(ZIP_ER_ZLIB);
        }
        return zip_int64_t(wanted - m_stream.avail_out);
    }

    void close()
    {
        // The flag makes close repeatable: it runs from open, CLOSE and the destructor, and ends
        // the stream only once.
        if (m_deflating)
            deflateEnd(&m_stream);
        m_deflating = false;
        m_file.close();
    }

    // Before reading: the file's size; once the stream ended: what was read, its CRC and compressed size.
    zip_int64_t stat(zip_stat_t* st, zip_uint64_t len)
    {
        // A buffer smaller than zip_stat_t is refused with ZIP_ER_INVAL.
        if (len < sizeof(zip_stat_t))
            return fail(ZIP_ER_INVAL);
        zip_stat_init(st);
        st->valid = ZIP_STAT_COMP_METHOD | ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->comp_method = ZIP_CM_DEFLATE;
        st->mtime = time_t(m_mtime);
        st->size = zip_uint64_t(m_finished ? m_read : m_expectedSize);
        if (m_finished) {
            st->valid |= ZIP_STAT_CRC | ZIP_STAT_COMP_SIZE;
            st->crc = zip_uint32_t(m_crc);
            // total_out counts every deflate byte handed to libzip since the last deflateInit2.
            st->comp_size = m_stream.total_out;
        }
        return sizeof(zip_stat_t);
    }

    QFile m_file;
    std::vector<Bytef> m_input;
    z_stream m_stream{};
    zip_error_t m_error;
    qint64 m_expectedSize = 0;
    qint64 m_mtime = 0;
    qint64 m_read = 0;
    uLong m_crc = 0;
    bool m_deflating = false;
    bool m_inputDone = false;
    bool m_finished = false;
};

// Plain function for libzip that forwards to the DeflateFile stored as the source's state.
zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    return static_cast<DeflateFile*>(state)->command(data, len, cmd);
}

} // namespace

zip_source* deflateFileSource(zip* archive, const QString& path)
{
    auto* state = new DeflateFile(path);
    zip_source_t* src = zip_source_function(archive, callback, state);
    // Without a source, FREE will never arrive, so the state is deleted here; once wrapped, the
    // source owns it.
    if (!src)
        delete state;
    return src;
}

} // namespace cave::backup
