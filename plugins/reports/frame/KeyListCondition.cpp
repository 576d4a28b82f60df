/*
 * Recognises conditions that are only "VIN_IDX IN (...)" lists joined by OR, and collects their
 * keys. A small hand-written scanner does this: its helpers move one shared position forward
 * through the text. wineSelection then keeps short or unrecognised conditions as SQL and turns
 * long key lists into a key set.
 */
#include "KeyListCondition.h"

namespace cave::reports {

namespace {

// Reads `word` (ASCII, any case) at `pos` followed by a blank or the end.
bool readWord(const QString& text, qsizetype& pos, QLatin1String word)
{
    // compare answers 0 on a match, so any nonzero result means the text differs.
    if (text.size() - pos < word.size() || QStringView(text).mid(pos, word.size()).compare(word, Qt::CaseInsensitive))
        return false;
    const qsizetype end = pos + word.size();
    // A '(' also ends a word, so "IN(1,2)" is read the same as "IN (1,2)".
    if (end < text.size() && !text[end].isSpace() && text[end] != QLatin1Char('('))
        return false;
    pos = end;
    return true;
}

void skipBlanks(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
}

bool readChar(const QString& text, qsizetype& pos, char c)
{
    skipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != QLatin1Char(c))
        return false;
    ++pos;
    return true;
}

// "VIN_IDX IN (k,...)" at pos.
bool readList(const QString& text, qsizetype& pos, QSet<qint64>& keys)
{
    skipBlanks(text, pos);
    if (!readWord(text, pos, QLatin1String("VIN_IDX")))
        return false;
    skipBlanks(text, pos);
    if (!readWord(text, pos, QLatin1String("IN")) || !readChar(text, pos, '('))
        return false;
    for (;;) {
        skipBlanks(text, pos);
        const qsizetype start = pos;
        // Only digits are taken. A sign, or an empty item as in "(1,,2)", leaves no number,
        // toLongLong fails, and the whole condition is rejected; a number too large for qint64
        // fails the same way.
        while (pos < text.size() && text[pos].isDigit())
            ++pos;
        bool ok = false;
        const qint64 key = QStringView(text).mid(start, pos - start).toLongLong(&ok);
        if (!ok)
            return false;
        // Duplicate keys fold together in the set, so the size compared with kKeysKeptInSql counts
        // distinct keys.
        keys.insert(key);
        if (readChar(text, pos, ')'))
            return true;
        if (!readChar(text, pos, ','))
            return false;
    }
}

} // namespace

std::optional<QSet<qint64>> keyListKeys(const QString& condition)
{
    qsizetype pos = 0;
    skipBlanks(condition, pos);
    if (readWord(condition, pos, QLatin1String("WHERE")))
        skipBlanks(condition, pos);
    // Only one outer bracket is accepted: in "((VIN_IDX IN (1)))" the second '(' makes readWord
    // fail.
    const bool bracketed = readChar(condition, pos, '(');
    QSet<qint64> keys;
    do {
        if (!readList(condition, pos, keys))
            return std::nullopt;
        skipBlanks(condition, pos);
    } while (readWord(condition, pos, QLatin1String("OR")));
    if (bracketed && !readChar(condition, pos, ')'))
        return std::nullopt;
    skipBlanks(condition, pos);
    // Any text left over, such as an AND clause, rejects the condition.
    if (pos != condition.size())
        return std::nullopt;
    return keys;
}

WineSelection wineSelection(const QString& condition)
{
    std::optional<QSet<qint64>> keys = keyListKeys(condition);
    // For example, 1500 distinct keys stay in the SQL, while 1501 give an empty condition plus the
    // key set.
    if (!keys || keys->size() <= kKeysKeptInSql)
        return {condition, std::nullopt};
    return {QString(), std::move(keys)};
}

} // namespace cave::reports
