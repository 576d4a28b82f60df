// String lists over QByteArray lines (UTF-8).
#include "qsListObjects.h"

#include "qsErrors.h"
#include "qsRunControl.h"

#include <algorithm>
#include <numeric>

namespace cave::qs {

void TqsStrings::checkIndex(int index, bool end) const
{
    if (index < 0 || index > count() - (end ? 0 : 1))
        throw ECodeError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// caseSensitive is false by default, so comparison ignores case unless a script turns it on.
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
    // Replacing a line in a sorted list could break the order that find relies on, so it is
    // refused.
    if (m_sorted)
        throw ECodeError(QStringLiteral("Operation not allowed on sorted list"));
    // The change can be negative; room is asked for before the assignment, so a refusal leaves the
    // line unchanged.
    const qint64 change = lineBytes(text) - lineBytes(m_lines[index]);
    TqsRunControl::roomFor(change);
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
        // In a sorted list, find sets index to the insertion place, or to the place of an equal
        // line that is already there.
        if (find(text, index)) {
            if (duplicates == TqsDuplicates::dupIgnore)
                return index;
            if (duplicates == TqsDuplicates::dupError)
                throw ECodeError(QStringLiteral("String list does not allow duplicates"));
        }
    }
    TqsRunControl::roomFor(lineBytes(text));
    m_lines.insert(index, text);
    m_objects.insert(index, object);
    // The bytes are counted only after both lists have grown, which keeps m_lines and m_objects
    // the same length.
    countBytes(lineBytes(text));
    return index;
}

void TqsStrings::insert(int index, const QByteArray& text, TqsHandle object)
{
    if (m_sorted)
        throw ECodeError(QStringLiteral("Operation not allowed on sorted list"));
    checkIndex(index, true);
    TqsRunControl::roomFor(lineBytes(text));
    m_lines.insert(index, text);
    m_objects.insert(index, object);
    countBytes(lineBytes(text));
}

void TqsStrings::remove(int index)
{
    checkIndex(index);
    // The size is taken before the line is removed, since the line is gone afterwards.
    const qint64 change = -lineBytes(m_lines[index]);
    m_lines.removeAt(index);
    m_objects.removeAt(index);
    countBytes(change);
}

void TqsStrings::clear()
{
    m_lines.clear();
    m_objects.clear();
    // This brings the running total back to zero.
    countBytes(-m_bytes);
}

void TqsStrings::countBytes(qint64 change)
{
    m_bytes += change;
    // holdBytes is given the running total, not the change.
    holdBytes(m_bytes);
}

void TqsStrings::exchange(int a, int b)
{
    checkIndex(a);
    checkIndex(b);
    // Lines and objects always move together, so each object stays paired with its line.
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

void TqsStrings::addLines(const std::function<bool(Line&)>& next)
{
    Line line;
    qint64 pass = 0;
    if (!m_sorted) {
        while (next(line)) {
            // The pass count goes to the run control on each line, so a long source can be
            // stopped.
            TqsRunControl::inLoop(pass++);
            add(line.text, line.object);
        }
        return;
    }
    // Gathered (each line counted as it comes), then sorted in at once.
    TqsRunControl::Reservation gathered;
    std::vector<Line> lines;
    while (next(line)) {
        TqsRunControl::inLoop(pass++);
        // Each gathered line is counted as it arrives, before the merge gives the bytes to the
        // list.
        gathered.grow(lineBytes(line.text) + qint64(sizeof(Line)));
        lines.push_back(std::move(line));
        // The moved-from line is reset, so the next call starts from empty text and qsNoHandle.
        line = Line();
    }
    mergeSorted(lines, gathered);
}

void TqsStrings::addText(const QByteArray& text)
{
    qsizetype at = 0;
    addLines([&](Line& line) {
        // For example, "a\r\nb\n" gives the lines "a" and "b", while "a\n\nb" gives "a", "", and
        // "b".
        if (at >= text.size())
            return false; // a text ending in a line break has no last empty line
        qsizetype end = text.indexOf('\n', at);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        else if (end > at && text[end - 1] == '\r')
            --end;
        line.text = text.mid(at, end - at);
        at = next;
        return true;
    });
}

void TqsStrings::mergeSorted(std::vector<Line>& lines, TqsRunControl::Reservation& gathered)
{
    // The new lines in sort order, equal ones in the order they came.
    std::vector<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    qint64 compared = 0;
    // The stable sort keeps equal new lines in the order they arrived, which the duplicate rules
    // below depend on.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        TqsRunControl::inLoop(compared++, 1 << 16);
        return compare(lines[size_t(a)].text, lines[size_t(b)].text) < 0;
    });
    // What add() one by one keeps of each run of equal new lines: all of them, each before the
    // equal ones already there (duplicates accepted); the first one, unless an equal line is
    // there already (ignored); with errors, the lines up to the first that meets its equal.
    std::vector<qsizetype> kept;
    qsizetype firstClash = qsizetype(lines.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() && compare(lines[size_t(order[i])].text, lines[size_t(order[j])].text) == 0)
            ++j;
        int at = 0;
        const bool there = find(lines[size_t(order[i])].text, at);
        if (duplicates == TqsDuplicates::dupAccept) {
            // The run is pushed in reverse, because add() one by one puts each equal line before
            // the earlier ones.
            for (size_t k = j; k > i; --k)
                kept.push_back(order[k - 1]);
        } else if (duplicates == TqsDuplicates::dupIgnore) {
            if (!there)
                kept.push_back(order[i]);
        } else {
            // firstClash is the earliest arrival index that add() would have refused. For example,
            // with "a" already in the list, the arrivals "b", "a", "b" set it to 1, so only the
            // first "b" is kept.
            if (there)
                firstClash = std::min(firstClash, order[i]);
            else if (j - i > 1)
                firstClash = std::min(firstClash, order[i + 1]);
            kept.push_back(order[i]);
        }
        i = j;
    }
    if (firstClash < qsizetype(lines.size()))
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](qsizetype i) { return i >= firstClash; }), kept.end());
    // One merge: a new line goes before the equal ones already there.
    QList<QByteArray> mergedLines;
    QList<TqsHandle> mergedObjects;
    mergedLines.reserve(m_lines.size() + qsizetype(kept.size()));
    mergedObjects.reserve(mergedLines.capacity());
    qint64 added = 0;
    qsizetype old = 0;
    for (size_t k = 0; k <= kept.size(); ++k) {
        TqsRunControl::inLoop(qint64(k), 1 << 16);
        // Only strictly smaller old lines go first, so each new line lands before the old lines
        // equal to it. The last pass, with k == kept.size(), flushes the remaining old lines.
        while (old < m_lines.size() && (k == kept.size() || compare(m_lines[old], lines[size_t(kept[k])].text) < 0)) {
            mergedLines.append(m_lines[old]);
            mergedObjects.append(m_objects[old++]);
        }
        if (k == kept.size())
            break;
        Line& line = lines[size_t(kept[k])];
        // The size is taken before the text is moved out.
        added += lineBytes(line.text);
        mergedLines.append(std::move(line.text));
        mergedObjects.append(line.object);
    }
    m_lines = std::move(mergedLines);
    m_objects = std::move(mergedObjects);
    gathered.release(); // the lines kept are the list's now
    // With errors, the exception comes only after the merge, so the lines before the clash stay in
    // the list, just as add() would leave them.
    countBytes(added);
    if (firstClash < qsizetype(lines.size()))
        throw ECodeError(QStringLiteral("String list does not allow duplicates"));
}

int TqsStrings::indexOf(const QByteArray& text) const
{
    // The search is linear even when the list is sorted, and it uses the same case rule as
    // sorting.
    for (int i = 0; i < count(); ++i) {
        if (compare(m_lines[i], text) == 0)
            return i;
    }
    return -1;
}

int TqsStrings::indexOfName(const QByteArray& name) const
{
    for (int i = 0; i < count(); ++i) {
        // The '=' test is needed because name() answers empty for a line without '='; without it,
        // searching for an empty name would match such lines.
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
    // The value is everything after the first '='. For example, "a=b=c" gives the value "b=c" for
    // the name "a", and a missing name gives empty.
    return i < 0 ? QByteArray() : m_lines[i].mid(m_lines[i].indexOf('=') + 1);
}

QByteArray TqsStrings::text() const
{
    qint64 size = 0;
    for (const QByteArray& l : m_lines)
        size += l.size() + 2;
    TqsRunControl::checkStringLength(size);
    TqsRunControl::roomFor(size);
    QByteArray out;
    out.reserve(size);
    for (const QByteArray& l : m_lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void TqsStrings::setText(const QByteArray& text)
{
    // The old lines are cleared first, so their bytes are not counted together with the new ones.
    clear();
    addText(text);
}

namespace {

bool needsQuotes(const QByteArray& line)
{
    // An empty line is quoted too, so that it survives being read back by setCommaText.
    return line.isEmpty() || line.contains(',') || line.contains(' ') || line.contains('"');
}

} // namespace

QByteArray TqsStrings::commaText() const
{
    qint64 size = 0;
    for (const QByteArray& l : m_lines)
        size += l.size() + 1 + (needsQuotes(l) ? 2 + l.count('"') : 0);
    TqsRunControl::checkStringLength(size);
    TqsRunControl::roomFor(size);
    QByteArray out;
    out.reserve(size);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            out += ',';
        if (needsQuotes(m_lines[i]))
            out += '"' + QByteArray(m_lines[i]).replace("\"", "\"\"") + '"';
        else
            out += m_lines[i];
    }
    return out;
}

void TqsStrings::setCommaText(const QByteArray& text)
{
    clear();
    qsizetype i = 0;
    addLines([&](Line& line) {
        if (i >= text.size())
            return false;
        QByteArray item;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                // A doubled quote inside quotes yields one quote; a single quote closes the item.
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
                    item += text[++i];
                else if (text[i] == '"')
                    break;
                else
                    item += text[i];
            }
            ++i;
            // Anything after the closing quote, up to the next comma, is skipped.
            while (i < text.size() && text[i] != ',')
                ++i;
        } else {
            const qsizetype end = text.indexOf(',', i);
            // Unquoted items are trimmed. For example, a, "b ""c""",d gives the items a, b "c",
            // and d.
            item = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? text.size() : end;
        }
        // Because the comma is stepped over, a trailing comma adds no empty last item, while a
        // leading comma gives an empty first item.
        ++i; // the comma
        line.text = std::move(item);
        return true;
    });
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
            // With duplicates accepted, the search keeps going left, so index ends at the first
            // equal line.
            if (c == 0) {
                found = true;
                if (duplicates != TqsDuplicates::dupAccept)
                    low = mid;
            }
        }
    }
    // When the text is not found, low is its insertion place. For example, "bb" in [a, b, c] gives
    // 2.
    index = low;
    return found;
}

void TqsStrings::sort()
{
    // The order, then the lists anew, live beside the lists for the time of the sort.
    const TqsRunControl::Reservation sorting(qint64(count()) * 40);
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    qint64 compared = 0;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        TqsRunControl::inLoop(compared++, 1 << 16);
        return compare(m_lines[a], m_lines[b]) < 0;
    });
    QList<QByteArray> lines;
    QList<TqsHandle> objects;
    // Both lists are rebuilt from the same order, so each object stays with its line.
    for (int i : order) {
        lines << m_lines[i];
        objects << m_objects[i];
    }
    m_lines = lines;
    m_objects = objects;
}

void TqsStrings::setSorted(bool on)
{
    // A list is sorted only when sorting is turned on; turning it off keeps the current order.
    if (on && !m_sorted)
        sort();
    m_sorted = on;
}

} // namespace cave::qs
