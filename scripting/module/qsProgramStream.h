// The "ProgramStream" format: self-describing values (a type byte before each value) as the
// component streaming of the framework writes them.
#pragma once

#include <QByteArray>
#include <QString>

namespace cave::qs {

enum class TqsStreamValue : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

class TqsStreamWriter {
  public:
    void writeValueType(TqsStreamValue t) { m_bytes.append(char(t)); }
    void writeInteger(qint64 v);
    void writeString(const QByteArray& text);
    void writeIdent(const QByteArray& ident);
    void writeBoolean(bool v) { writeValueType(v ? TqsStreamValue::vaTrue : TqsStreamValue::vaFalse); }
    // A property name (a short string without type byte).
    void writePropName(const QByteArray& name);
    QByteArray bytes() const { return m_bytes; }

  private:
    QByteArray m_bytes;
};

// Reading raises TqsStreamError at the first fault.
class TqsStreamError : public std::exception {
  public:
    explicit TqsStreamError(QString m) : m_message(std::move(m)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "stream read error"; }

  private:
    QString m_message;
};

class TqsStreamReader {
  public:
    explicit TqsStreamReader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    TqsStreamValue peekValueType() const;
    TqsStreamValue readValueType();
    void expect(TqsStreamValue t);
    // True and the next byte skipped when it is the end of a list.
    bool endOfList();
    qint64 readInteger();
    QByteArray readString(); // strings and idents
    bool readBoolean();
    QByteArray readPropName();
    // Skips one value of any type this reader knows.
    void skipValue();

  private:
    QByteArray take(qsizetype n);
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace cave::qs
