// Tokens of QSP source: words, numbers, strings, symbols, comments and unreadable bytes.
#pragma once

#include "qsDataType.h"
#include "qsTokenType.h"

#include <QByteArray>

namespace cave::qs {

enum TqsCharacterType : quint8 { ctLetter, ctDigit, ctSpecial, ctQuote, ctWhiteSpace, ctComment, ctError };

// The class of every byte value.
TqsCharacterType qsCharacterType(unsigned char byte);

// A read position in source bytes.
struct TqsSourceStream {
    const char* data = nullptr;
    qsizetype size = 0;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= size; }
    void stepBack()
    {
        if (pos > 0)
            --pos;
    }
};

class TqsToken {
  public:
    TqsToken() = default;
    virtual ~TqsToken() = default;

    virtual void ReadValue(TqsSourceStream& stream) = 0;
    virtual void WriteValue(QByteArray& out) const;
    virtual void WriteDescription(QByteArray& out) const = 0;

    // Reads one byte: when one came, its class; at the end sets atEnd and leaves both as they were.
    static void ReadChar(TqsSourceStream& stream, char& c, bool& atEnd, TqsCharacterType& type);

    TqsTokenType tokenType() const { return m_tokenType; }
    void SetTokenType(TqsTokenType kind) { m_tokenType = kind; }
    TqsDataType dataType() const { return m_dataType; }
    void SetDataType(TqsDataType type) { m_dataType = type; }
    // Turns ttPlus/ttMinus into ttUnaryPlus/ttUnaryMinus when set.
    void SetUnary(bool on);
    bool isUnary() const { return m_unary; }
    // Turns the kind into ttAs when set.
    void SetTypeCast(bool on);
    bool isTypeCast() const { return m_typeCast; }

    qint32 AsInteger() const { return m_integer; }
    long double AsFloat() const { return m_float; }
    qint64 AsCurrency() const { return m_currency; }
    char AsChar() const { return m_char; }
    const QByteArray& GetAsString() const { return m_text; }
    void SetAsString(const QByteArray& text) { m_text = text; }

    int column() const { return m_column; }
    int line() const { return m_line; }
    void setPosition(int line, int column)
    {
        m_line = line;
        m_column = column;
    }

  protected:
    int m_column = 0;
    TqsTokenType m_tokenType = ttUnknown;
    TqsDataType m_dataType = dtNone;
    qint32 m_integer = 0;
    long double m_float = 0;
    qint64 m_currency = 0;
    char m_char = ' ';
    QByteArray m_text;
    int m_line = 0;
    bool m_typeCast = false;
    bool m_unary = false;
};

class TqsWordToken : public TqsToken {
  public:
    void ReadValue(TqsSourceStream& stream) override;
    void WriteDescription(QByteArray& out) const override;
    // The enumerated type's name when the word is an enum or Boolean type name.
    const QByteArray& typeName() const { return m_typeName; }

  private:
    QByteArray m_typeName;
};

class TqsNumberToken : public TqsToken {
  public:
    void ReadValue(TqsSourceStream& stream) override;
    void WriteValue(QByteArray& out) const override;
    void WriteDescription(QByteArray& out) const override;
};

class TqsSpecialToken : public TqsToken {
  public:
    void ReadValue(TqsSourceStream& stream) override;
    void WriteDescription(QByteArray& out) const override;
};

class TqsStringToken : public TqsToken {
  public:
    void ReadValue(TqsSourceStream& stream) override;
    void WriteDescription(QByteArray& out) const override;
    bool unquote() const { return m_unquote; }
    void setUnquote(bool on) { m_unquote = on; }

  private:
    bool m_unquote = true;
};

class TqsCommentToken : public TqsToken {
  public:
    void ReadValue(TqsSourceStream& stream) override;
    void WriteDescription(QByteArray& out) const override;
    int endLine() const { return m_endLine; }
    // Bytes after the last line break inside the comment (-1 when it has none).
    int tailLength() const { return m_tailLength; }

  private:
    int m_endLine = 0;
    int m_tailLength = -1;
};

class TqsErrorToken : public TqsToken {
  public:
    void ReadValue(TqsSourceStream& stream) override;
    void WriteDescription(QByteArray& out) const override;
    // Takes n bytes as its text.
    void EatValue(TqsSourceStream& stream, qsizetype n);
};

} // namespace cave::qs
