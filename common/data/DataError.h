// Errors of the data module: an exception for failures raised to the caller,
// and a result type for operations that answer a value or a failure.
#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace cave {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

template <typename T>
class [[nodiscard]] DataResult {
public:
    static DataResult success(T value) { return DataResult(std::move(value), QString(), true); }
    static DataResult failure(QString error) { return DataResult(T(), std::move(error), false); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const T& value() const { return m_value; }
    T valueOr(T fallback) const { return m_ok ? m_value : std::move(fallback); }
    const QString& error() const { return m_error; }
    // The value, or a DataError with the failure's text.
    const T& valueOrThrow() const
    {
        if (!m_ok)
            throw DataError(m_error);
        return m_value;
    }

private:
    DataResult(T value, QString error, bool ok) : m_value(std::move(value)), m_error(std::move(error)), m_ok(ok) {}

    T m_value;
    QString m_error;
    bool m_ok;
};

} // namespace cave
