// Errors of the data layer: an exception for failures raised inside a module,
// and the result type for what crosses module boundaries.
#pragma once

#include "Result.h"

#include <QSqlError>
#include <QString>

#include <stdexcept>

namespace cave {

class DataError : public std::runtime_error {
  public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

  private:
    QString m_message;
};

// The engine's own text of a failure, else Qt's.
inline QString sqlErrorText(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// A value that cannot be written as its column's type.
class DataValueError : public DataError {
  public:
    using DataError::DataError;
};

} // namespace cave
