// INI text files (settings, language files, grid and print texts) read and
// written without reformatting: lines the caller did not change are written
// back byte for byte, so a file with lines we do not understand is never
// rewritten with garbage.
#pragma once

#include "Result.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cave::ini {

class IniFile {
  public:
    // Loads the file at once; a missing or unreadable file is an empty file.
    explicit IniFile(const QString& path);
    static IniFile fromText(const QByteArray& text);

    QString path() const { return m_path; }
    bool loaded() const { return m_loaded; }

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A present value that is not an integer gives -1.
    int readInteger(const QString& section, const QString& key, int def) const;
    // A present value is true when it is an integer other than 0; anything else is false.
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // Replaces path() by the whole text, or changes nothing and says why.
    // With `permissions`, the file gets exactly those.
    Status save(std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;
    Status saveAs(const QString& path, std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;
    QByteArray toText() const;

  private:
    struct Line {
        QByteArray raw;  // the line as read, without its end of line
        QString section; // set on section lines
        QString key;     // set on key lines
        QString value;
        enum Kind { Other, Section, Key } kind = Other;
    };

    IniFile() = default;
    void parse(const QByteArray& text);
    static Line parseLine(const QByteArray& raw);
    // Index range [begin, end) of a section's lines after its header; -1 when absent.
    int findSection(const QString& section) const;
    int sectionEnd(int headerIndex) const;
    int findKey(const QString& section, const QString& key) const;

    QString m_path;
    std::vector<Line> m_lines;
    QByteArray m_eol = "\r\n";
    bool m_loaded = false;
};

} // namespace cave::ini
