// The tokenizer and compile-error wording.
#include "qsParser.h"

#include "qsErrors.h"
#include "qsLangInfo.h"
#include "qsMessages.h"
#include "qsRunControl.h"

#include <algorithm>
#include <new>

namespace cave::qs {

namespace {

// True when every line end is already CR LF.
bool hasOnlyCrLf(const QByteArray& text)
{
    // A CR must be followed by an LF, which is then skipped; an LF reached on its own is a lone
    // line end. E.g. "a\r\nb" gives true, while "a\rb" and "a\nb" give false; empty text gives
    // true.
    const char* data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == '\r') {
            if (i + 1 >= size || data[i + 1] != '\n')
                return false;
            ++i;
        } else if (data[i] == '\n') {
            return false;
        }
    }
    return true;
}

constexpr std::size_t kTokenBlockSize = 64 * 1024;
constexpr std::size_t kTokenAlign = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
constexpr qsizetype kSharedTextMax = 64;
constexpr qsizetype kSharedTextCount = 4096;

} // namespace

QByteArray qsNormalizeLineEnds(const QByteArray& text)
{
    // Text already in CR LF form is returned unchanged, with no new buffer built.
    if (hasOnlyCrLf(text))
        return text;
    QByteArray out;
    // Room for one extra byte per 16 covers lone line ends that grow to two bytes; more can still
    // be appended past it.
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // CR LF is taken as one line end: "a\r\nb" gives one CR LF, but "a\n\rb" gives two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

TqsParser::Block::~Block()
{
    ::operator delete(memory, std::align_val_t(kTokenAlign));
}

TqsParser::~TqsParser()
{
    FreeTokens();
}

void TqsParser::FreeTokens()
{
    m_syntaxErrors.clear();
    m_scanErrors.clear();
    // Tokens given to AddToken are owned by m_added and freed with it. The others live in the
    // parser's blocks, so only their destructors run here, and that must happen before freeBlocks
    // releases the memory.
    for (TqsToken* token : m_tokens) {
        const bool added =
            std::any_of(m_added.begin(), m_added.end(), [token](const auto& p) { return p.get() == token; });
        if (!added)
            token->~TqsToken();
    }
    m_tokens.clear();
    m_tokens.shrink_to_fit();
    m_base = 0;
    m_added.clear();
    freeBlocks();
    m_texts.clear();
    m_text.clear();
    m_atEnd = true;
    m_scanned = false;
}

void TqsParser::freeBlocks()
{
    m_blocks.clear();
    m_blockUsed = 0;
}

void TqsParser::AddToken(std::unique_ptr<TqsToken> token)
{
    // A dropped comment is destroyed when `token` goes out of scope.
    if (dropComments && token->tokenType() == ttComment)
        return;
    m_tokens.push_back(token.get());
    m_added.push_back(std::move(token));
}

template <typename T> T* TqsParser::newToken()
{
    static_assert(sizeof(T) <= kTokenBlockSize && alignof(T) <= kTokenAlign);
    // Each token takes its size rounded up to kTokenAlign, so the next token stays aligned. With
    // kTokenAlign at 16, a 40-byte token takes 48 bytes.
    const std::size_t size = (sizeof(T) + kTokenAlign - 1) / kTokenAlign * kTokenAlign;
    // A token that does not fit in the rest of the current block starts a new block; the unused
    // tail of the old block stays empty.
    if (m_blocks.empty() || m_blockUsed + size > kTokenBlockSize) {
        auto block = std::make_unique<Block>();
        block->memory = ::operator new(kTokenBlockSize, std::align_val_t(kTokenAlign));
        // The block records the index the next listed token will have. releaseBefore uses it to
        // find blocks that hold no kept token.
        block->firstToken = GetTokenCount();
        m_blocks.push_back(std::move(block));
        m_blockUsed = 0;
    }
    void* place = static_cast<char*>(m_blocks.back()->memory) + m_blockUsed;
    m_blockUsed += size;
    return new (place) T();
}

void TqsParser::destroyToken(TqsToken* token)
{
    token->~TqsToken(); // its place in the block stays until the block is freed
}

void TqsParser::shareText(TqsToken* token)
{
    const QByteArray& text = token->GetAsString();
    // Empty texts and texts over 64 bytes keep their own bytes.
    if (text.isEmpty() || text.size() > kSharedTextMax)
        return;
    if (const auto it = m_texts.constFind(text); it != m_texts.constEnd()) {
        // An equal text already in the table replaces the token's own copy, so repeated words can
        // share one buffer through QByteArray's implicit sharing.
        token->SetAsString(*it);
        return;
    }
    if (m_texts.size() >= kSharedTextCount)
        m_texts.clear(); // keeps the table small on long texts
    m_texts.insert(text);
}

TqsToken* TqsParser::createToken(TqsCharacterType type)
{
    // The class of the first byte picks the token kind. Any class not listed here gives an error
    // token.
    switch (type) {
    case ctLetter:
        return newToken<TqsWordToken>();
    case ctDigit:
        return newToken<TqsNumberToken>();
    case ctSpecial:
        return newToken<TqsSpecialToken>();
    case ctQuote: {
        auto* token = newToken<TqsStringToken>();
        // Each string token is told whether to drop its quotes before ReadValue reads it.
        token->setUnquote(unquoteStrings);
        return token;
    }
    case ctComment:
        return newToken<TqsCommentToken>();
    default:
        return newToken<TqsErrorToken>();
    }
}

void TqsParser::skipBlanks(Cursor& c)
{
    TqsSourceStream& s = c.stream;
    // Only CR advances the line. The text was normalised to CR LF, so the LF that follows a CR
    // moves neither the line nor the column; every other blank adds one column.
    while (!s.atEnd() && qsCharacterType(static_cast<unsigned char>(s.data[s.pos])) == ctWhiteSpace) {
        const char ch = s.data[s.pos++];
        if (ch == '\r') {
            c.column = 0;
            ++c.line;
        } else if (ch != '\n') {
            ++c.column;
        }
    }
}

TqsToken* TqsParser::readToken(Cursor& c, bool& isError)
{
    TqsSourceStream& s = c.stream;
    // The caller has skipped blanks and checked that the stream is not at its end, so the byte
    // read here exists.
    TqsToken* token = createToken(qsCharacterType(static_cast<unsigned char>(s.data[s.pos])));
    const qsizetype start = s.pos;
    token->setPosition(c.line, c.column);
    token->ReadValue(s);
    const qsizetype end = s.pos;
    isError = token->tokenType() == ttError;
    // An unreadable token is read again as an error token over exactly the same bytes, from
    // `start` for `end - start` of them. The failed token is destroyed, but its place in the block
    // stays taken.
    if (isError) {
        auto* error = newToken<TqsErrorToken>();
        error->setPosition(c.line, c.column);
        s.pos = start;
        error->EatValue(s, end - start);
        destroyToken(token);
        token = error;
    }
    // A comment whose tailLength is negative stays on one line and moves the column like any other
    // token.
    if (auto* comment = token->tokenType() == ttComment ? static_cast<TqsCommentToken*>(token) : nullptr;
        comment && comment->tailLength() >= 0) {
        // Columns after a comment that spans lines count from its last line break.
        c.line = comment->endLine();
        c.column = comment->tailLength();
    } else {
        // For any other token the column moves by the bytes read: a 5-byte word at column 3 leaves
        // the cursor at column 8.
        c.column += int(end - start);
    }
    return token;
}

bool TqsParser::readNext()
{
    for (;;) {
        // The count given to TqsRunControl::inLoop includes comments that are dropped afterwards.
        TqsRunControl::inLoop(m_read++); // compiling is code time
        skipBlanks(m_cursor);
        if (m_cursor.stream.atEnd()) {
            m_atEnd = true;
            return false;
        }
        bool isError = false;
        TqsToken* token = readToken(m_cursor, isError);
        // Errors are recorded here only when ScanSyntaxErrors has not already collected them from
        // the whole text, so no error is listed twice.
        if (isError && !m_scanned)
            AddSyntaxError(token);
        // Comments are destroyed at once and reading goes on, so the list holds no comment and
        // every index names a kept token.
        if (dropComments && token->tokenType() == ttComment) {
            destroyToken(token);
            continue;
        }
        shareText(token);
        m_tokens.push_back(token);
        return true;
    }
}

void TqsParser::Open(const QByteArray& text, int line, int column)
{
    FreeTokens();
    m_text = qsNormalizeLineEnds(text);
    // The stream points into m_text, the normalised copy, which stays alive until the next
    // FreeTokens.
    m_cursor = Cursor{TqsSourceStream{m_text.constData(), m_text.size(), 0}, line, column};
    // Empty text is at its end at once, so tokenAt(0) returns nullptr without reading.
    m_atEnd = m_text.isEmpty();
}

void TqsParser::Read(const QByteArray& text, int line, int column)
{
    Open(text, line, column);
    // readNext sets m_atEnd when it reaches the end of the text, and that ends this loop.
    while (!m_atEnd)
        readNext();
}

TqsToken* TqsParser::tokenAt(int index)
{
    // Indices below m_base belong to tokens already released and can never be read again.
    if (index < m_base)
        return nullptr;
    // Reading goes forward until the index exists: with three tokens read, tokenAt(5) reads three
    // more. If the text ends first, the result is nullptr.
    while (index >= GetTokenCount()) {
        if (m_atEnd || !readNext())
            return nullptr;
    }
    return GetTokenForIndex(index);
}

void TqsParser::releaseBefore(int index)
{
    // An index past the tokens read is clamped to the count; an index at or below m_base frees
    // nothing.
    index = std::min(index, GetTokenCount());
    if (index <= m_base)
        return;
    // What stays is the few tokens read ahead: moving them down is cheap.
    const auto released = m_tokens.begin() + (index - m_base);
    std::for_each(m_tokens.begin(), released, [this](TqsToken* token) { destroyToken(token); });
    m_tokens.erase(m_tokens.begin(), released);
    m_base = index;
    // A block whose successor starts at or below the first kept token holds no live token.
    auto firstKept = m_blocks.begin();
    // The last block is always kept. With blocks starting at tokens 0, 300 and 600 and m_base at
    // 450, only the first block goes, because the second still holds tokens 450 to 599.
    while (m_blocks.end() - firstKept > 1 && (*(firstKept + 1))->firstToken <= m_base)
        ++firstKept;
    m_blocks.erase(m_blocks.begin(), firstKept);
}

// Only numbers and strings can be unreadable: words and symbols are skipped without tokens.
void TqsParser::ScanSyntaxErrors()
{
    // The scan works on a copy of the cursor, so tokenAt still starts reading from where Open put
    // it.
    Cursor c = m_cursor;
    TqsSourceStream& s = c.stream;
    for (qint64 pass = 0;; ++pass) {
        TqsRunControl::inLoop(pass);
        skipBlanks(c);
        if (s.atEnd())
            break;
        const TqsCharacterType type = qsCharacterType(static_cast<unsigned char>(s.data[s.pos]));
        if (type == ctLetter) {
            const qsizetype start = s.pos;
            // A word runs over letters and digits; it only moves the column and yields no token.
            while (!s.atEnd() && (qsCharacterType(static_cast<unsigned char>(s.data[s.pos])) == ctLetter ||
                                  qsCharacterType(static_cast<unsigned char>(s.data[s.pos])) == ctDigit))
                ++s.pos;
            c.column += int(s.pos - start);
            continue;
        }
        if (type == ctSpecial || type == ctError) {
            // Symbol pairs never end in a digit or a quote: one byte at a time reads alike.
            ++s.pos;
            ++c.column;
            continue;
        }
        bool isError = false;
        // The remaining classes are read as real tokens, so that their ends, their errors and the
        // line changes of comments come out as they do in readNext.
        TqsToken* token = readToken(c, isError);
        if (isError) {
            // The error is copied into m_scanErrors, which owns the copy, because the block token
            // is destroyed next and its block is freed after the loop.
            m_scanErrors.push_back(std::make_unique<TqsErrorToken>(*static_cast<TqsErrorToken*>(token)));
            m_syntaxErrors.push_back(m_scanErrors.back().get());
        }
        destroyToken(token);
    }
    freeBlocks(); // every token read here is gone
    m_scanned = true;
}

void TqsParser::Write(QByteArray& out) const
{
    out.clear();
    // Only tokens still held are written, so tokens released by releaseBefore do not appear.
    for (const TqsToken* token : m_tokens) {
        token->WriteDescription(out);
        out += "\r\n";
    }
}

QString qsTokenTypeToDescription(TqsTokenType kind)
{
    switch (kind) {
    case ttIdentifier:
        return QStringLiteral("identifier");
    case ttNumber:
        return QStringLiteral("number");
    case ttString:
        return QStringLiteral("string");
    case ttType:
        return QStringLiteral("type");
    case ttUnary:
        return QStringLiteral("unary operator");
    case ttOperator:
        return QStringLiteral("operator");
    default:
        break;
    }
    // Any other kind is looked up as a reserved word and its spelling is put in single quotes. A
    // kind that is neither gives an empty text, which expectedMessage leaves out.
    QByteArray word;
    if (TqsReservedWordInfoList::instance().IsReservedWordTokenType(kind, word))
        return QLatin1Char('\'') + QString::fromLatin1(word) + QLatin1Char('\'');
    return QString();
}

namespace {

// The table is indexed by error code: code 0 loads message 994, code 9 loads message 1901, and
// codes 14 to 16 load 1906 to 1908.
constexpr int kErrorMessages[] = {994,  995,  996,  991,  992,  993,  997,  998, 999,
                                  1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908};

// The limit a limit message names (codes 14 to 16).
qint64 limitOfCode(int code)
{
    switch (code) {
    case qsNestingLimitCode:
        return TqsRunControl::maxBuildDepth;
    case qsExpressionLimitCode:
        return TqsRunControl::maxExpressionNodes;
    case qsSourceLimitCode:
        return TqsRunControl::maxSourceSize;
    default:
        // Any other code names no limit, and the 0 returned makes the caller format the token
        // instead.
        return 0;
    }
}

QString tokenText(const TqsToken* token)
{
    return qsQuoted(token->GetAsString());
}

// "Expected: a" / "Expected: a or b" / "Expected: a, b or c" (every kind named).
QString expectedMessage(const TqsToken* token, TqsTokens expected)
{
    QStringList items;
    // Kinds are listed in enum order, and those without a description are left out.
    for (int kind = 0; kind < qsTokenTypeCount; ++kind) {
        if (!expected.contains(TqsTokenType(kind)))
            continue;
        const QString description = qsTokenTypeToDescription(TqsTokenType(kind));
        if (!description.isEmpty())
            items.append(description);
    }
    QString message;
    // One item uses message 938. Two or more use message 937, with all but the last joined by
    // commas: identifier, number and string give "identifier, number" and "string".
    if (items.size() == 1) {
        message = qsFormat(qlSetMessageParameters(qlLoadStr(938)), items);
    } else if (items.size() >= 2) {
        const QString last = items.takeLast();
        message = qsFormat(qlSetMessageParameters(qlLoadStr(937)), {items.join(QLatin1String(", ")), last});
    }
    // When a token was found, message 908 naming that token is appended after the expected list.
    if (token)
        message += qsFormat(qlSetMessageParameters(qlLoadStr(908)), {tokenText(token)});
    return message;
}

} // namespace

QString qsErrorMessageForCode(const TqsToken* token, TqsTokens expected, int code)
{
    // Code -1 gives the expected-token message; any code outside 0 to 16 gives an empty text.
    if (code == -1)
        return expectedMessage(token, expected);
    if (code < 0 || code >= int(std::size(kErrorMessages)))
        return QString();
    QString text = qlLoadStr(kErrorMessages[code]);
    // Limit codes 14 to 16 put the limit's value in place of "<no>" and ignore the token.
    if (const qint64 limit = limitOfCode(code))
        return text.replace(QLatin1String("<no>"), QString::number(limit));
    if (!token)
        return text;
    // Other codes fill the message's placeholders with the token's text from qsQuoted, inside
    // single quotes. Without a token, the text keeps its placeholders.
    return qsFormat(qsSetErrorMessageParms(text), {QLatin1Char('\'') + tokenText(token) + QLatin1Char('\'')});
}

} // namespace cave::qs
