// Run-time failures of the engine. Compile errors are records on the program, not exceptions.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace cave::qs {

class EqsError : public std::exception {
  public:
    explicit EqsError(const QString& message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

  private:
    QString m_message;
    QByteArray m_utf8;
};

// The engine's code error.
class ECodeError : public EqsError {
  public:
    using EqsError::EqsError;
};

// Integer division or remainder by zero.
class EDivByZero : public EqsError {
  public:
    EDivByZero() : EqsError(QStringLiteral("Division by zero")) {}
};

// The user stopped the run (from a box of the code): not a fault of the code, so it passes
// through the engine as it is.
class EqsStopped : public EqsError {
  public:
    EqsStopped() : EqsError(QStringLiteral("Stopped by the user")) {}
};

// Text that does not convert, invalid date or time parts.
class EConvertError : public EqsError {
  public:
    using EqsError::EqsError;
};

// Invalid floating-point operation (a result that is not a number, or out of range for its target).
class EInvalidOp : public EqsError {
  public:
    EInvalidOp() : EqsError(QStringLiteral("Invalid floating point operation")) {}
};

// Floating-point overflow.
class EOverflow : public EqsError {
  public:
    EOverflow() : EqsError(QStringLiteral("Floating point overflow")) {}
};

// A value as a message quotes it: whole up to `maxBytes` bytes of UTF-8 (characters of a
// QString), else its start, "…" and its size, so that a message never carries a large text.
QString qsQuoted(const QByteArray& value, qsizetype maxBytes = 60);
QString qsQuoted(const QString& value, qsizetype maxBytes = 60);

} // namespace cave::qs
