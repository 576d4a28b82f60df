// Reading single tokens.
#include "qsToken.h"

#include "qsLangInfo.h"
#include "qsTypeNames.h"

#include <array>
#include <charconv>

namespace cave::qs {

namespace {

constexpr std::array<TqsCharacterType, 256> makeCharacterTable()
{
    // Bytes from 128 up are letters. Any byte not set below is ctError, including '}' outside a
    // comment.
    std::array<TqsCharacterType, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = i >= 128 ? ctLetter : ctError;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = table[size_t(c - 'A' + 'a')] = ctLetter;
    table['_'] = ctLetter;
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = ctDigit;
    for (char c : {'(', ')', '*', '+', ',', '-', '.', '/', ':', ';', '<', '=', '>', '[', ']'})
        table[size_t(c)] = ctSpecial;
    table['\''] = ctQuote;
    for (char c : {'\t', '\n', '\r', ' '})
        table[size_t(c)] = ctWhiteSpace;
    table['{'] = ctComment;
    return table;
}

// Built at compile time, so qsCharacterType is a single table lookup.
constexpr std::array<TqsCharacterType, 256> kCharacterTable = makeCharacterTable();

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Number of digits starting at pos.
qsizetype digitsAt(const TqsSourceStream& s, qsizetype pos)
{
    qsizetype n = 0;
    while (pos + n < s.size && isDigit(s.data[pos + n]))
        ++n;
    return n;
}

char byteAt(const TqsSourceStream& s, qsizetype pos)
{
    // Past the end this answers NUL, which is not a digit, '.', 'E' or an apostrophe, so lookahead
    // needs no separate bounds check.
    return pos < s.size ? s.data[pos] : '\0';
}

} // namespace

TqsCharacterType qsCharacterType(unsigned char byte)
{
    return kCharacterTable[byte];
}

void TqsToken::ReadChar(TqsSourceStream& stream, char& c, bool& atEnd, TqsCharacterType& type)
{
    // At the end, c and type keep their previous values and only atEnd is set.
    if (stream.atEnd()) {
        atEnd = true;
        return;
    }
    c = stream.data[stream.pos++];
    type = qsCharacterType(static_cast<unsigned char>(c));
    atEnd = false;
}

void TqsToken::WriteValue(QByteArray& out) const
{
    out += m_text;
}

void TqsToken::SetUnary(bool on)
{
    m_unary = on;
    // Turning unary off does not restore ttPlus or ttMinus.
    if (!on)
        return;
    if (m_tokenType == ttPlus)
        m_tokenType = ttUnaryPlus;
    else if (m_tokenType == ttMinus)
        m_tokenType = ttUnaryMinus;
}

void TqsToken::SetTypeCast(bool on)
{
    m_typeCast = on;
    // As with SetUnary, clearing the flag leaves the token type ttAs.
    if (on)
        m_tokenType = ttAs;
}

void TqsWordToken::ReadValue(TqsSourceStream& s)
{
    const qsizetype start = s.pos;
    while (!s.atEnd()) {
        const TqsCharacterType type = qsCharacterType(static_cast<unsigned char>(s.data[s.pos]));
        if (type != ctLetter && type != ctDigit)
            break;
        ++s.pos;
    }
    m_text = QByteArray(s.data + start, s.pos - start);
    TqsTokenType kind = ttIdentifier;
    TqsDataType type = dtNone;
    // Reserved words are checked before type names, so a word that is both becomes its reserved
    // kind.
    if (TqsReservedWordInfoList::instance().IsReservedWord(m_text, kind)) {
        m_tokenType = kind;
    } else if (qsIsType(m_text, type, &m_typeName)) {
        m_tokenType = ttType;
        m_dataType = type;
    } else {
        m_tokenType = ttIdentifier;
    }
}

void TqsWordToken::WriteDescription(QByteArray& out) const
{
    // Type names are described as identifiers, not as reserved words.
    out += (m_tokenType == ttIdentifier || m_tokenType == ttType) ? "identifier: " : "reserved word: ";
    out += m_text;
}

// Integer digits, then optionally "." fraction digits and "E" sign digits. "1..5" stops
// before the range symbol; "1E5" is the number 1 (an "E" needs a fraction first).
void TqsNumberToken::ReadValue(TqsSourceStream& s)
{
    const qsizetype start = s.pos;
    s.pos += digitsAt(s, s.pos);
    m_dataType = dtInteger;
    m_tokenType = ttNumber;
    bool ok = true;
    // A dot followed by another dot is the range symbol, so "1..5" reads 1 and leaves ".." for the
    // next token.
    if (byteAt(s, s.pos) == '.' && byteAt(s, s.pos + 1) != '.') {
        m_dataType = dtExtended;
        ++s.pos;
        s.pos += digitsAt(s, s.pos);
        const char next = byteAt(s, s.pos);
        // "1.2.3" is consumed whole, as one error token.
        if (next == '.' && byteAt(s, s.pos + 1) != '.') {
            // A second decimal point (1.2.3): the whole run is unreadable.
            ++s.pos;
            s.pos += digitsAt(s, s.pos);
            ok = false;
        } else if (next == 'E' || next == 'e') {
            ++s.pos;
            if (byteAt(s, s.pos) == '+' || byteAt(s, s.pos) == '-')
                ++s.pos;
            const qsizetype exponentDigits = digitsAt(s, s.pos);
            s.pos += exponentDigits;
            // An exponent without digits, as in "1.5e" or "1.5e+", makes the token an error;
            // "1.5e-3" is read.
            ok = exponentDigits > 0;
        }
    }
    // The text is kept for error tokens too, so their descriptions show what was read.
    m_text = QByteArray(s.data + start, s.pos - start);
    if (!ok) {
        m_tokenType = ttError;
        return;
    }
    const char* first = s.data + start;
    const char* last = s.data + s.pos;
    // Integers keep the same value in m_float, so either field can be read.
    if (m_dataType == dtInteger) {
        qint32 value = 0;
        // Out-of-range integers fail here: "2147483648" becomes ttError instead of wrapping.
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last) {
            m_tokenType = ttError;
            return;
        }
        m_integer = value;
        m_float = value;
    } else {
        long double value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
        // "1." has no fraction digits: from_chars reads it whole as well.
        if (ec != std::errc() || ptr != last) {
            m_tokenType = ttError;
            return;
        }
        m_float = value;
    }
}

void TqsNumberToken::WriteValue(QByteArray& out) const
{
    // Writes the sizeof(qint32) bytes of m_integer in the machine's byte order, not its text.
    out.append(reinterpret_cast<const char*>(&m_integer), sizeof m_integer);
}

void TqsNumberToken::WriteDescription(QByteArray& out) const
{
    out += m_dataType == dtInteger ? "integer: " : "float: ";
    out += QByteArray::number(m_integer);
}

void TqsSpecialToken::ReadValue(TqsSourceStream& s)
{
    // The stream must not be at its end, because the first byte is taken without a check.
    const char c = s.data[s.pos++];
    m_text = QByteArray(1, c);
    if ((c == ':' || c == '<' || c == '>' || c == '.') && !s.atEnd()) {
        const QByteArray pair = m_text + s.data[s.pos];
        TqsTokenType kind;
        // Two bytes form one token only when the pair is a reserved word; otherwise the second
        // byte is left for the next token.
        if (TqsReservedWordInfoList::instance().IsReservedWord(pair, kind)) {
            m_text = pair;
            ++s.pos;
        }
    }
    // kind starts as ttUnknown for a text that the reserved-word list does not name.
    TqsTokenType kind = ttUnknown;
    TqsReservedWordInfoList::instance().IsReservedWord(m_text, kind);
    m_tokenType = kind;
}

void TqsSpecialToken::WriteDescription(QByteArray& out) const
{
    out += "special: ";
    out += m_text;
}

// Pascal rules: '' inside stands for one apostrophe; a line break or the end of the
// text before the closing apostrophe is an error.
void TqsStringToken::ReadValue(TqsSourceStream& s)
{
    // The stream is expected to stand at the opening apostrophe.
    ++s.pos; // opening apostrophe
    QByteArray value;
    for (;;) {
        // An unterminated string leaves pos at the line break or at the end, and leaves m_text
        // unchanged.
        if (s.atEnd() || s.data[s.pos] == '\r' || s.data[s.pos] == '\n') {
            m_tokenType = ttError;
            return;
        }
        const char c = s.data[s.pos++];
        if (c != '\'') {
            value += c;
            continue;
        }
        if (byteAt(s, s.pos) == '\'' && s.pos < s.size) {
            value += '\'';
            ++s.pos;
            continue;
        }
        break; // closed (also at the very end of the text)
    }
    m_tokenType = ttString;
    m_dataType = dtString;
    // With m_unquote the text is the string's value; otherwise it is quoted again, so source
    // 'it''s' gives the value it's and the text 'it''s'.
    if (m_unquote) {
        m_text = value;
    } else {
        QByteArray quoted = value;
        quoted.replace("'", "''");
        m_text = '\'' + quoted + '\'';
    }
}

void TqsStringToken::WriteDescription(QByteArray& out) const
{
    out += "string: ";
    out += m_text;
}

void TqsCommentToken::ReadValue(TqsSourceStream& s)
{
    const qsizetype start = s.pos;
    // m_line is the comment's start line. Each '\r' inside adds one to m_endLine, the same line
    // rule the program-word scan uses.
    m_endLine = m_line;
    qsizetype lastBreak = -1;
    while (!s.atEnd()) {
        const char c = s.data[s.pos++];
        if (c == '\r')
            ++m_endLine;
        if (c == '\r' || c == '\n')
            lastBreak = s.pos;
        if (c == '}')
            break;
    }
    m_text = QByteArray(s.data + start, s.pos - start);
    // A single-line comment gives -1. Otherwise this is the number of bytes after the last break,
    // '}' included: 3 for a last line of cd}.
    m_tailLength = lastBreak < 0 ? -1 : int(s.pos - lastBreak);
    m_tokenType = ttComment;
}

void TqsCommentToken::WriteDescription(QByteArray& out) const
{
    // The text includes both braces; show the first 10 characters between them.
    QByteArray inner = m_text.mid(1);
    // An unclosed comment has no closing brace to drop.
    if (inner.endsWith('}'))
        inner.chop(1);
    out += "comment: {";
    out += inner.left(10);
    if (inner.size() > 10)
        out += "...";
    out += '}';
}

void TqsErrorToken::ReadValue(TqsSourceStream& s)
{
    EatValue(s, 1);
}

void TqsErrorToken::EatValue(TqsSourceStream& s, qsizetype n)
{
    // n is clamped to the bytes left, so reading never runs past the end of the stream.
    n = std::min(n, s.size - s.pos);
    m_text = QByteArray(s.data + s.pos, n);
    s.pos += n;
}

void TqsErrorToken::WriteDescription(QByteArray& out) const
{
    out += "error: ";
    out += m_text;
}

} // namespace cave::qs
