/*
 * Keeps a whole INI file as a vector of Line records, each holding its raw bytes and, when it
 * reads as text, its kind, section, key and value. Reads search these records with names matched
 * regardless of case. Writes replace or insert records whose raw bytes are rebuilt. toText joins
 * every raw line with the end of line found on load, so lines no write touched come back as they
 * were read. Saving creates the parent folder and hands the text to writeFileWhole.
 */
#include "IniFile.h"

#include "CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cave::ini {

namespace {

bool sameName(const QString& a, const QString& b)
{
    // Section and key names match regardless of case, so "globalsettings" finds
    // "[GlobalSettings]".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines holding NUL bytes or invalid UTF-8 are kept as they are but never read.
bool isText(const QByteArray& raw)
{
    // A line holding NUL is never text.
    if (raw.contains('\0'))
        return false;
    // Invalid UTF-8 decodes to replacement characters that re-encode differently, so the round
    // trip fails: "\xff" becomes EF BF BD.
    return QString::fromUtf8(raw).toUtf8() == raw;
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path)
{
    QFile f(path);
    // An unopenable file leaves no lines and m_loaded false, yet writes and save still work on the
    // empty file.
    if (f.open(QIODevice::ReadOnly)) {
        parse(f.readAll());
        m_loaded = true;
    }
}

IniFile IniFile::fromText(const QByteArray& text)
{
    IniFile ini;
    ini.parse(text);
    ini.m_loaded = true;
    return ini;
}

void IniFile::parse(const QByteArray& input)
{
    QByteArray text = input;
    // A UTF-8 byte order mark is dropped so it does not stick to the first line's text.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // LF is chosen only when there is no CRLF anywhere. Mixed files, and files with no newline at
    // all, keep the CRLF default.
    if (!text.contains("\r\n") && text.contains('\n'))
        m_eol = "\n";
    m_lines.clear();
    qsizetype start = 0;
    // A final newline ends the loop without adding an empty line, so "a\n" holds one line.
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArray raw = text.mid(start, end - start);
        // Each line loses its own CR, so CRLF and LF lines are both kept without it.
        if (raw.endsWith('\r'))
            raw.chop(1);
        m_lines.push_back(parseLine(raw));
        start = end + 1;
    }
}

IniFile::Line IniFile::parseLine(const QByteArray& raw)
{
    Line line;
    line.raw = raw;
    // Lines that are not text stay Other and are kept only as raw bytes.
    if (!isText(raw))
        return line;
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
        return line;
    // Both brackets are needed after trimming: "[Trunc" stays Other.
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
        line.kind = Line::Section;
        line.section = text.mid(1, text.size() - 2).trimmed();
        return line;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // No '=' or an empty key leaves the line Other. Only the first '=' splits, so a value may hold
    // '=' and ';'.
    if (eq <= 0)
        return line;
    line.kind = Line::Key;
    line.key = text.left(eq).trimmed();
    line.value = text.mid(eq + 1).trimmed();
    return line;
}

int IniFile::findSection(const QString& section) const
{
    // Only the first header with the name counts, so reads ignore later duplicates.
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].section, section))
            return int(i);
    return -1;
}

int IniFile::sectionEnd(int headerIndex) const
{
    // The end is the next header's index, or the line count.
    size_t i = size_t(headerIndex) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return int(i);
}

int IniFile::findKey(const QString& section, const QString& key) const
{
    const int header = findSection(section);
    if (header < 0)
        return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Key && sameName(m_lines[size_t(i)].key, key))
            return i;
    return -1;
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    // Duplicate headers are listed once, in the spelling of their first occurrence.
    for (const Line& l : m_lines)
        if (l.kind == Line::Section && !out.contains(l.section, Qt::CaseInsensitive))
            out << l.section;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    // Keys come in file order, duplicates included.
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Key)
            out << m_lines[size_t(i)].key;
    return out;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const int i = findKey(section, key);
    return i < 0 ? def : m_lines[size_t(i)].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    QString v = m_lines[size_t(i)].value;
    bool ok = false;
    int n = 0;
    // "0x" or "$" prefixes read hexadecimal: "$1F" gives 31.
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || v.startsWith(QLatin1Char('$')))
        n = v.mid(v.startsWith(QLatin1Char('$')) ? 1 : 2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    // A present but unreadable value gives -1, not the default: an empty value or "12ab" gives -1.
    return ok ? n : -1;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    bool ok = false;
    const int n = m_lines[size_t(i)].value.toInt(&ok, 10);
    // "yes" is not an integer and so reads false, even with a true default.
    return ok && n != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Line line;
    line.kind = Line::Key;
    line.key = key;
    line.value = value;
    // The raw line is rebuilt as key=value without spaces, and the caller's spelling of the key
    // replaces the old one.
    line.raw = (key + QLatin1Char('=') + value).toUtf8();
    const int existing = findKey(section, key);
    if (existing >= 0) {
        m_lines[size_t(existing)] = line;
        return;
    }
    int header = findSection(section);
    if (header < 0) {
        // A blank line separates a new section, unless the file is empty or already ends blank.
        if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
            m_lines.push_back(Line{});
        Line head;
        head.kind = Line::Section;
        head.section = section;
        head.raw = (QLatin1Char('[') + section + QLatin1Char(']')).toUtf8();
        m_lines.push_back(head);
        header = int(m_lines.size()) - 1;
    }
    // After the section's last key, before trailing blank lines.
    int at = sectionEnd(header);
    // Only blank lines are stepped back over; a comment or unreadable line stays above the new
    // key.
    while (at - 1 > header && m_lines[size_t(at - 1)].kind == Line::Other &&
           m_lines[size_t(at - 1)].raw.trimmed().isEmpty())
        --at;
    m_lines.insert(m_lines.begin() + at, line);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const int i = findKey(section, key);
    // Only the first matching key of the first matching section goes.
    if (i >= 0)
        m_lines.erase(m_lines.begin() + i);
}

void IniFile::eraseSection(const QString& section)
{
    // Section lookup is rerun after each erase, because indices shift and duplicate sections must
    // each go.
    for (int header = findSection(section); header >= 0; header = findSection(section))
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
}

QByteArray IniFile::toText() const
{
    QByteArray out;
    for (const Line& l : m_lines) {
        // Every line, the last included, gets the end of line, so a file without a final newline
        // gains one.
        out += l.raw;
        out += m_eol;
    }
    return out;
}

Status IniFile::save(std::optional<QFileDevice::Permissions> permissions) const
{
    return saveAs(m_path, permissions);
}

Status IniFile::saveAs(const QString& path, std::optional<QFileDevice::Permissions> permissions) const
{
    // An empty path skips the folder step and is passed on to writeFileWhole as it is.
    if (!path.isEmpty())
        QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileWhole(path, toText(), permissions);
}

} // namespace cave::ini
