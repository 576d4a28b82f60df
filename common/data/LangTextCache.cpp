/*
 * Keeps the texts of one language file in memory and decides on each lookup whether to read the
 * file again. stampOf takes the device, inode, size and modification time from stat. text compares
 * that stamp and the path with those of the last load, and load rebuilds the hash keyed by
 * lower-case section and key.
 */
#include "LangTextCache.h"

#include "IniFile.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace cave {

namespace {

constexpr qint64 kSettleMs = 2000;

QString lookupKey(const QString& section, const QString& key)
{
    // The 0x1f separator keeps section "ab" with key "c" apart from section "a" with key "bc".
    return section.toLower() + QChar(0x1f) + key.toLower();
}

} // namespace

LangTextCache::Stamp LangTextCache::stampOf(const QString& path)
{
    struct stat st {};
    // A file that cannot be stat'ed gives the default stamp, whose size of -1 marks it as missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void LangTextCache::load(const QString& path, const Stamp& stamp)
{
    m_texts.clear();
    m_path = path;
    m_stamp = stamp;
    // For a missing file the table stays empty, so every lookup gives an empty text.
    if (stamp.size < 0)
        return;
    const ini::IniFile file(path);
    for (const QString& section : file.sections()) {
        for (const QString& key : file.keys(section)) {
            const QString k = lookupKey(section, key);
            // Only the first occurrence of a section and key is kept.
            if (!m_texts.contains(k))
                m_texts.insert(k, file.readString(section, key, QString()));
        }
    }
}

QString LangTextCache::text(const QString& path, const QString& section, const QString& key)
{
    const Stamp stamp = stampOf(path);
    // File times move in clock ticks: a file written within the last moments
    // may change again under the same stamp, so it is read each time.
    const qint64 settledNs = (QDateTime::currentMSecsSinceEpoch() - kSettleMs) * 1000000;
    if (path != m_path || !(stamp == m_stamp) || stamp.modifiedNs > settledNs)
        load(path, stamp);
    return m_texts.value(lookupKey(section, key));
}

} // namespace cave
