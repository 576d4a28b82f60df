// The texts of one language file read once and looked up by section and key
// (case-insensitive, the first section and key of a name win, as in the INI
// reader). The file is read again when it changes on disk (another file
// renamed over it, its size or its modification time) and while it was
// modified only moments ago.
#pragma once

#include <QHash>
#include <QString>

namespace cave {

class LangTextCache {
  public:
    // The text of the key in the section of the file; empty when the file,
    // section or key is missing.
    QString text(const QString& path, const QString& section, const QString& key);

  private:
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);
    void load(const QString& path, const Stamp& stamp);

    QString m_path;
    Stamp m_stamp;
    QHash<QString, QString> m_texts; // "section\x1fkey" in lower case
};

} // namespace cave
