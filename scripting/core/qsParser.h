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

    // Replaces the tokens by those of the text (line ends are normalised first). The first
    // character stands at `line` (1-based) and `column` (0-based).
    void Read(const QByteArray& text, int line = 1, int column = 0);
    ~TqsParser();
    int GetTokenCount() const { return int(m_tokens.size()); }
    TqsToken* GetTokenForIndex(int index) const { return m_tokens[size_t(index)]; }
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
    // Tokens read from text live in blocks of the parser (no allocation per token).
    template <typename T> T* newToken();
    TqsToken* createToken(TqsCharacterType type);
    void destroyToken(TqsToken* token);
    // Shares the bytes of a short text with an equal text read before.
    void shareText(TqsToken* token);

    std::vector<TqsToken*> m_tokens;
    std::vector<std::unique_ptr<TqsToken>> m_added; // tokens given to AddToken
    struct Block {
        void* memory;
        ~Block();
    };
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_blockUsed = 0;
    QSet<QByteArray> m_texts;
    std::vector<TqsToken*> m_syntaxErrors; // also in m_tokens
    int m_line = 1;
    int m_column = 0;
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
