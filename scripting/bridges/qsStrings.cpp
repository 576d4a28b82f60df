// String lists over QByteArray lines (UTF-8).
#include "qsBridgeObjects.h"

#include "qsErrors.h"

#include <algorithm>
#include <numeric>

namespace cave::qs {

void TqsStrings::checkIndex(int index, bool end) const
{
    if (index < 0 || index > count() - (end ? 0 : 1))
        throw ECodeError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TqsStrings::compare(const QByteArray& a, const QByteArray& b) const
{
    return caseSensitive ? a.compare(b) : a.compare(b, Qt::CaseInsensitive);
}

QByteArray TqsStrings::line(int index) const
{
    checkIndex(index);
    return m_lines[index];
}

TqsHandle TqsStrings::object(int index) const
{
    checkIndex(index);
    return m_objects[index];
}

void TqsStrings::setLine(int index, const QByteArray& text)
{
    checkIndex(index);
    if (m_sorted)
        throw ECodeError(QStringLiteral("Operation not allowed on sorted list"));
    const qint64 change = lineBytes(text) - lineBytes(m_lines[index]);
    m_lines[index] = text;
    countBytes(change);
}

void TqsStrings::setObject(int index, TqsHandle object)
{
    checkIndex(index);
    m_objects[index] = object;
}

int TqsStrings::add(const QByteArray& text, TqsHandle object)
{
    int index = count();
    if (m_sorted) {
        if (find(text, index)) {
            if (duplicates == TqsDuplicates::dupIgnore)
                return index;
            if (duplicates == TqsDuplicates::dupError)
                throw ECodeError(QStringLiteral("String list does not allow duplicates"));
        }
    }
    m_lines.insert(index, text);
    m_objects.insert(index, object);
    countBytes(lineBytes(text));
    return index;
}

void TqsStrings::insert(int index, const QByteArray& text, TqsHandle object)
{
    if (m_sorted)
        throw ECodeError(QStringLiteral("Operation not allowed on sorted list"));
    checkIndex(index, true);
    m_lines.insert(index, text);
    m_objects.insert(index, object);
    countBytes(lineBytes(text));
}

void TqsStrings::remove(int index)
{
    checkIndex(index);
    const qint64 change = -lineBytes(m_lines[index]);
    m_lines.removeAt(index);
    m_objects.removeAt(index);
    countBytes(change);
}

void TqsStrings::clear()
{
    m_lines.clear();
    m_objects.clear();
    countBytes(-m_bytes);
}

void TqsStrings::countBytes(qint64 change)
{
    m_bytes += change;
    holdBytes(m_bytes);
}

void TqsStrings::exchange(int a, int b)
{
    checkIndex(a);
    checkIndex(b);
    m_lines.swapItemsAt(a, b);
    m_objects.swapItemsAt(a, b);
}

void TqsStrings::move(int from, int to)
{
    checkIndex(from);
    checkIndex(to);
    m_lines.move(from, to);
    m_objects.move(from, to);
}

int TqsStrings::indexOf(const QByteArray& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (compare(m_lines[i], text) == 0)
            return i;
    }
    return -1;
}

int TqsStrings::indexOfName(const QByteArray& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (compare(this->name(i), name) == 0 && m_lines[i].contains('='))
            return i;
    }
    return -1;
}

int TqsStrings::indexOfObject(TqsHandle object) const
{
    return int(m_objects.indexOf(object));
}

QByteArray TqsStrings::name(int index) const
{
    const QByteArray text = line(index);
    const qsizetype eq = text.indexOf('=');
    return eq < 0 ? QByteArray() : text.left(eq);
}

QByteArray TqsStrings::value(const QByteArray& name) const
{
    const int i = indexOfName(name);
    return i < 0 ? QByteArray() : m_lines[i].mid(m_lines[i].indexOf('=') + 1);
}

QByteArray TqsStrings::text() const
{
    QByteArray out;
    for (const QByteArray& l : m_lines)
        out += l + "\r\n";
    return out;
}

void TqsStrings::setText(const QByteArray& text)
{
    clear();
    QByteArray normal = text;
    normal.replace("\r\n", "\n");
    QList<QByteArray> lines = normal.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QByteArray& l : lines)
        add(l);
}

QByteArray TqsStrings::commaText() const
{
    QList<QByteArray> parts;
    for (const QByteArray& l : m_lines) {
        const bool quote = l.isEmpty() || l.contains(',') || l.contains(' ') || l.contains('"');
        parts << (quote ? '"' + QByteArray(l).replace("\"", "\"\"") + '"' : l);
    }
    return parts.join(',');
}

void TqsStrings::setCommaText(const QByteArray& text)
{
    clear();
    qsizetype i = 0;
    while (i < text.size()) {
        QByteArray item;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
                    item += text[++i];
                else if (text[i] == '"')
                    break;
                else
                    item += text[i];
            }
            ++i;
            while (i < text.size() && text[i] != ',')
                ++i;
        } else {
            const qsizetype end = text.indexOf(',', i);
            item = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? text.size() : end;
        }
        add(item);
        ++i; // the comma
    }
}

bool TqsStrings::find(const QByteArray& text, int& index) const
{
    int low = 0;
    int high = count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = compare(m_lines[mid], text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates != TqsDuplicates::dupAccept)
                    low = mid;
            }
        }
    }
    index = low;
    return found;
}

void TqsStrings::sort()
{
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return compare(m_lines[a], m_lines[b]) < 0; });
    QList<QByteArray> lines;
    QList<TqsHandle> objects;
    for (int i : order) {
        lines << m_lines[i];
        objects << m_objects[i];
    }
    m_lines = lines;
    m_objects = objects;
}

void TqsStrings::setSorted(bool on)
{
    if (on && !m_sorted)
        sort();
    m_sorted = on;
}

int TqsFont::styles() const
{
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
}

void TqsFont::setStyles(int styles)
{
    font.setBold(styles & 1);
    font.setItalic(styles & 2);
    font.setUnderline(styles & 4);
    font.setStrikeOut(styles & 8);
}

} // namespace cave::qs
