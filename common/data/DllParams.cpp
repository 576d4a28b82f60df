/*
 * Reads and writes the NAME=value parameter block passed between hosts and plug-ins. fromText
 * splits the text into lines, indexOfName finds a line by case-insensitive name, and toText writes
 * the lines back; add and addLine blank out line breaks so that no value can open a line of its
 * own. DllBlockBuffer gives the host a writable NUL-terminated copy of the block. The plug-in
 * fills its globals with ReadDllParams and answers with writeDllResult, and the host reads the
 * answer back through text() and GetDllResult.
 */
#include "DllParams.h"

#include "Globals.h"

#include <cstring>

namespace cave {

namespace {

// Each CR, LF or NUL becomes one blank, so "a\r\nb" gives "a  b" and the length stays the same.
QString sanitised(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(u'\0'))
            c = QLatin1Char(' ');
    }
    return text;
}

const QByteArray kLineEnd("\r\n");

} // namespace

DllParams DllParams::fromText(const QByteArray& text)
{
    DllParams params;
    const QString all = QString::fromUtf8(text);
    qsizetype start = 0;
    const qsizetype n = all.size();
    // Empty text gives no lines; a last line without a break is still kept.
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != QLatin1Char('\r') && all[end] != QLatin1Char('\n'))
            ++end;
        params.m_lines.append(all.mid(start, end - start));
        // A CR directly followed by LF counts as one break, and a lone CR or LF ends a line by
        // itself, so "a\r\n\r\nb" gives "a", "" and "b". A final break adds no empty line, because
        // start then reaches n.
        if (end < n && all[end] == QLatin1Char('\r') && end + 1 < n && all[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return params;
}

DllParams DllParams::fromBlock(const char* block)
{
    if (!block)
        return {};
    return fromText(QByteArray(block, static_cast<qsizetype>(std::strlen(block))));
}

void DllParams::add(const QString& name, const QString& value)
{
    m_lines.append(name + QLatin1Char('=') + sanitised(value));
}

void DllParams::addLine(const QString& line)
{
    m_lines.append(sanitised(line));
}

int DllParams::indexOfName(const QString& name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Only the text before the first '=' is the name, compared untrimmed; lines without '='
        // are skipped.
        const qsizetype eq = m_lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(m_lines[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool DllParams::contains(const QString& name) const
{
    return indexOfName(name) >= 0;
}

QString DllParams::value(const QString& name) const
{
    const int i = indexOfName(name);
    if (i < 0)
        return {};
    const QString& line = m_lines[i];
    // Everything after the first '=' is the value, so "K=a=b" gives "a=b".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

int DllParams::intValue(const QString& name, int absent) const
{
    const QString text = value(name);
    // A name that is present with an empty value also gives `absent`.
    if (text.isEmpty())
        return absent;
    bool ok = false;
    const int result = text.toInt(&ok);
    if (!ok)
        throw DllParamError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return result;
}

QByteArray DllParams::toText() const
{
    QByteArray text;
    for (const QString& line : m_lines)
        text += line.toUtf8() + kLineEnd;
    return text;
}

DllBlockBuffer::DllBlockBuffer(const QByteArray& text) : m_bytes(static_cast<std::size_t>(text.size()) + 1, '\0')
{
    // The vector is already zero-filled, so its last byte is the terminating NUL.
    std::memcpy(m_bytes.data(), text.constData(), static_cast<std::size_t>(text.size()));
}

QByteArray DllBlockBuffer::text() const
{
    // Stops at the first NUL, which comes before the end when the plug-in wrote a shorter answer;
    // with no NUL at all, the whole buffer is taken.
    const void* nul = std::memchr(m_bytes.data(), '\0', m_bytes.size());
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - m_bytes.data()) : m_bytes.size();
    return QByteArray(m_bytes.data(), static_cast<qsizetype>(length));
}

QString GetDllResult(const QByteArray& blockText)
{
    return DllParams::fromText(blockText).value(QStringLiteral("_RESULT"));
}

int dllResultToInt(const QString& answer)
{
    bool ok = false;
    const int value = answer.trimmed().toInt(&ok);
    // "" and "abc" give 0, and " 42 " gives 42.
    return ok ? value : 0;
}

namespace {

void splitDatabasePath(const QString& path, Globals& g)
{
    // With no '/' the index is -1, so the folder is empty and the whole path is the file name;
    // "/db/x.fdb" gives "/db/" and "x.fdb".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    g.dataFolder = path.left(slash + 1);
    g.databaseFileName = path.mid(slash + 1);
}

} // namespace

bool ReadDllParams(const DllParams& params)
{
    Globals& g = globals();
    // Only a key that is present overwrites its global, so a key present with an empty value
    // clears it.
    const auto readInto = [&params](const char* key, QString& target) {
        const QString name = QLatin1String(key);
        if (params.contains(name))
            target = params.value(name);
    };
    if (params.contains(QStringLiteral("_DATABASE")))
        splitDatabasePath(params.value(QStringLiteral("_DATABASE")), g);
    readInto("_USER", g.databaseUser);
    readInto("_PASSWORD", g.databasePassword);
    readInto("_CHEMIN_APP", g.applicationFolder);
    readInto("_LANGUAGE_FILE", g.languageFile);
    readInto("_CURRENT_SKINNAME", g.skinName);
    bool modeOk = true;
    if (params.contains(QStringLiteral("_MODEOUVERTURE"))) {
        // An unreadable mode makes the result false, but the other keys are still read.
        const int mode = params.value(QStringLiteral("_MODEOUVERTURE")).toInt(&modeOk);
        if (modeOk)
            g.openMode = mode;
    }
    // Joined without a separator, so the application folder needs its trailing '/'.
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    return modeOk;
}

bool writeDllResult(char* block, const QString& value)
{
    if (!block)
        return false;
    DllParams answer;
    answer.add(QStringLiteral("_RESULT"), value);
    // The answer is "_RESULT=", then the value with its breaks blanked, then CR LF.
    const QByteArray text = answer.toText();
    // The host's buffer holds the request and its NUL, nothing more.
    if (static_cast<std::size_t>(text.size()) > std::strlen(block))
        return false;
    std::memcpy(block, text.constData(), static_cast<std::size_t>(text.size()));
    // A request of 20 bytes comes in a buffer of 21, so an answer of up to 20 bytes fits and its
    // NUL goes at index 20.
    block[text.size()] = '\0';
    return true;
}

} // namespace cave
