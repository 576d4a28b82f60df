// Built-in string functions. Strings are bytes: positions and lengths count bytes.
#include "qsFunctionDefs.h"

#include <cctype>
#include <cstring>

namespace cave::qs {

namespace {

char upper(char c)
{
    // ASCII letters only; bytes 0x80 and above pass through, so multi-byte sequences are left as
    // they are.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Letters, digits, any byte 0x80 or above and the apostrophe all count as inside a word, so
    // "o'neil" stays one word. The cast keeps isalnum's argument in unsigned char range.
    return std::isalnum(u) || u >= 0x80 || c == '\'';
}

bool isBlankOrControl(char c)
{
    // Every byte up to and including space counts, so tab, CR and LF are trimmed too.
    return static_cast<unsigned char>(c) <= ' ';
}

// Index and count clipped to the string, as 0-based start and length.
void clip(qsizetype size, qint32 index, qint32 count, qsizetype& start, qsizetype& length)
{
    // Index is 1-based, and anything below 1 counts as 1. The start is capped at size, and count
    // is clamped to the bytes left, in qint64 so nothing overflows. For size 3, index 5 gives
    // start 3 and length 0; index 2 with count 2147483647 gives start 1 and length 2.
    const qint64 first = std::max<qint64>(index, 1) - 1;
    start = std::min<qint64>(first, size);
    length = std::clamp<qint64>(count, 0, size - start);
}

void copy(TqsParamList& p)
{
    const QByteArray& s = stringParam(p, 0);
    qsizetype start = 0;
    qsizetype length = 0;
    clip(s.size(), integerParam(p, 1), integerParam(p, 2), start, length);
    setResult(p, s.mid(start, length));
}

// Copy makes what it cuts, which may be far less than its text.
qint64 copyBound(const TqsParamList& p)
{
    qsizetype start = 0;
    qsizetype length = 0;
    clip(stringParam(p, 0).size(), integerParam(p, 1), integerParam(p, 2), start, length);
    // Uses the same clip as copy, so the bound equals the length copy will actually make.
    return length;
}

void deleteText(TqsParamList& p)
{
    QByteArray s = stringParam(p, 0);
    const qint32 index = integerParam(p, 1);
    // An index outside 1..size, or a count of 0 or less, leaves S untouched. A count past the end
    // is cut by clip, so index 3 with count 100 on "abc" removes one byte.
    if (index < 1 || index > s.size() || integerParam(p, 2) <= 0)
        return;
    qsizetype start = 0;
    qsizetype length = 0;
    clip(s.size(), index, integerParam(p, 2), start, length);
    setParam(p, 0, s.remove(start, length));
}

void insert(TqsParamList& p)
{
    QByteArray s = stringParam(p, 1);
    // The position is clamped to 1..size+1 and then made 0-based: 99 on "abc" appends, and -5
    // inserts at the front.
    const qsizetype at = std::clamp<qint64>(integerParam(p, 2), 1, s.size() + 1) - 1;
    setParam(p, 1, s.insert(at, stringParam(p, 0)));
}

void length(TqsParamList& p)
{
    setResult(p, static_cast<qint32>(stringParam(p, 0).size()));
}

void pos(TqsParamList& p)
{
    // A search in linear time whatever the texts (a plain search takes the product of both
    // lengths on texts such as 'aaa...ab' in 'aaa...a').
    const QByteArray& sub = stringParam(p, 0);
    const QByteArray& s = stringParam(p, 1);
    qint32 at = 0;
    // An empty substring, or one longer than S, yields 0; a hit is turned into a 1-based position.
    if (!sub.isEmpty() && sub.size() <= s.size()) {
        const void* found = ::memmem(s.constData(), size_t(s.size()), sub.constData(), size_t(sub.size()));
        if (found)
            at = static_cast<qint32>(static_cast<const char*>(found) - s.constData() + 1);
    }
    setResult(p, at);
}

void compareText(TqsParamList& p)
{
    const QByteArray& a = stringParam(p, 0);
    const QByteArray& b = stringParam(p, 1);
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = static_cast<unsigned char>(upper(a[i]));
        const int y = static_cast<unsigned char>(upper(b[i]));
        if (x != y) {
            // Returns the difference of the upper-cased bytes, not just -1 or 1; 'C' against 'D'
            // gives -1.
            setResult(p, static_cast<qint32>(x - y));
            return;
        }
    }
    // When one text is a prefix of the other, the result is the length difference clamped to
    // -1..1; "abc" against "AB" gives 1.
    setResult(p, static_cast<qint32>(std::clamp<qint64>(a.size() - b.size(), -1, 1)));
}

template <char (*Map)(char)> void mapBytes(TqsParamList& p)
{
    QByteArray s = stringParam(p, 0);
    for (char& c : s)
        c = Map(c);
    setResult(p, s);
}

// Each word starts upper case and goes on lower case (ASCII letters only).
void capitalize(TqsParamList& p)
{
    QByteArray s = stringParam(p, 0);
    bool inWord = false;
    for (char& c : s) {
        c = inWord ? lower(c) : upper(c);
        // inWord follows the byte just written, so a word byte such as the digit in "2nd" makes
        // the next letter lower case.
        inWord = isWordByte(c);
    }
    setResult(p, s);
}

template <bool Left, bool Right> void trim(TqsParamList& p)
{
    const QByteArray& s = stringParam(p, 0);
    qsizetype first = 0;
    qsizetype last = s.size();
    // The first < last test stops an all-blank text at empty before the right-hand loop starts.
    while (Left && first < last && isBlankOrControl(s[first]))
        ++first;
    while (Right && last > first && isBlankOrControl(s[last - 1]))
        --last;
    setResult(p, s.mid(first, last - first));
}

const TqsFunctionDef kFunctions[] = {
    {"Capitalize", "function Capitalize(const S: String): String;", capitalize},
    {"Copy", "function Copy(S: String; Index, Count: Integer): String;", copy, copyBound},
    {"Delete", "procedure Delete(var S: String; Index, Count: Integer);", deleteText},
    {"Insert", "procedure Insert(Source: String; var S: String; Index: Integer);", insert},
    {"Length", "function Length(S: String): Integer;", length},
    {"Pos", "function Pos(Substr: String; S: String): Integer;", pos},
    {"CompareText", "function CompareText(const S1, S2: string): Integer;", compareText},
    {"UpperCase", "function UpperCase(const S: String): String;", mapBytes<upper>},
    {"LowerCase", "function LowerCase(const S: String): String;", mapBytes<lower>},
    {"Trim", "function Trim(const S: String): String;", trim<true, true>},
    {"TrimLeft", "function TrimLeft(const S: String): String;", trim<true, false>},
    {"TrimRight", "function TrimRight(const S: String): String;", trim<false, true>},
};

} // namespace

std::span<const TqsFunctionDef> qsStringFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
