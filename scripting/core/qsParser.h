// The tokenizer: QSP text to a flat token list with lines and columns, plus the wording of
// compile-error messages.
#pragma once

#include "qsToken.h"

#include <QSet>
#include <QString>

#include <cstddef>

#include <memory>
#include <vector>

namespace cave::qs {

class TqsParser {
  public:
    TqsParser() = default;
    TqsParser(const TqsParser&) = delete;
    TqsParser& operator=(const TqsParser&) = delete;
    ~TqsParser();

    // Replaces the tokens by those of the text (line ends are normalised first). The first
    // character stands at `line` (1-based) and `column` (0-based).
    void Read(const QByteArray& text, int line = 1, int column = 0);
    // Like Read, but tokens are read only as tokenAt asks for them, and releaseBefore frees
    // those no longer needed: the tokens held stay few whatever the size of the text.
    void Open(const QByteArray& text, int line = 1, int column = 0);
    // After Open: fills the syntax-error list from the whole text, keeping no other token.
    void ScanSyntaxErrors();
    // The token of that index, read on demand; nullptr past the last one and below the tokens
    // still held.
    TqsToken* tokenAt(int index);
    // True when the text holds no token at all.
    bool isEmpty() { return !tokenAt(0) && m_base == 0; }
    // Frees the tokens below the index.
    void releaseBefore(int index);

    // Tokens read so far (all of them after Read) and the token of an index among them.
    int GetTokenCount() const { return m_base + int(m_tokens.size()); }
    TqsToken* GetTokenForIndex(int index) const { return m_tokens[size_t(index - m_base)]; }
    int GetSyntaxErrorCount() const { return int(m_syntaxErrors.size()); }
    TqsToken* GetSyntaxErrorForIndex(int index) const { return m_syntaxErrors[size_t(index)]; }
    void FreeTokens();
    // Comments are dropped when drop-comments is on.
    void AddToken(std::unique_ptr<TqsToken> token);
    void AddSyntaxError(TqsToken* token) { m_syntaxErrors.push_back(token); }
    // One line per token: its description and CR LF.
    void Write(QByteArray& out) const;

    bool ignoreBlanks = true; // stored only: blanks are always skipped
    bool dropComments = true;
    bool unquoteStrings = true;

  private:
    // Where reading stands in the text.
    struct Cursor {
        TqsSourceStream stream;
        int line = 1;
        int column = 0;
    };
    // Tokens read from text live in blocks of the parser (no allocation per token).
    template <typename T> T* newToken();
    TqsToken* createToken(TqsCharacterType type);
    void destroyToken(TqsToken* token);
    // Shares the bytes of a short text with an equal text read before.
    void shareText(TqsToken* token);
    static void skipBlanks(Cursor& cursor);
    // The token at the cursor (a comment too); an unreadable one is replaced by an error token.
    TqsToken* readToken(Cursor& cursor, bool& isError);
    // Reads the next token to keep into the list; false at the end of the text.
    bool readNext();
    void freeBlocks();

    QByteArray m_text; // the text being read (normalised)
    Cursor m_cursor;
    std::vector<TqsToken*> m_tokens; // the token of index i is m_tokens[i - m_base]
    int m_base = 0;
    qint64 m_read = 0; // tokens read, for the looks at the clock
    bool m_atEnd = true;
    bool m_scanned = false;                              // the syntax errors came from ScanSyntaxErrors
    std::vector<std::unique_ptr<TqsToken>> m_added;      // tokens given to AddToken
    std::vector<std::unique_ptr<TqsToken>> m_scanErrors; // tokens found by ScanSyntaxErrors
    struct Block {
        void* memory;
        int firstToken; // index of the first token kept from this block
        ~Block();
    };
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_blockUsed = 0;
    QSet<QByteArray> m_texts;
    std::vector<TqsToken*> m_syntaxErrors; // in m_tokens or m_scanErrors
};

// CR LF, lone LF and lone CR all become CR LF, so every entry counts lines alike.
QByteArray qsNormalizeLineEnds(const QByteArray& text);

// The word used in "Expected" messages.
QString qsTokenTypeToDescription(TqsTokenType kind);
// Compile-error codes of the limits: each message names its limit.
constexpr int qsNestingLimitCode = 14;    // statements and arguments nested too deep
constexpr int qsExpressionLimitCode = 15; // too many operators in one expression
constexpr int qsSourceLimitCode = 16;     // a program's source too long

// Code 0 to 16: the listed compile-error message; -1: the "Expected ..., but found ..." message.
QString qsErrorMessageForCode(const TqsToken* token, TqsTokens expected, int code);

} // namespace cave::qs
