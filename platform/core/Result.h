// The one answer of an operation that can fail for outside reasons (a
// database, a file, a device, a library): a value or a failure carrying the
// message of whatever refused (the engine's own text, the system's reason).
// Exceptions stay inside a module; results cross module boundaries.
#pragma once

#include <QString>

#include <utility>

namespace cave {

// Success or a failure with its message.
class [[nodiscard]] Status {
  public:
    Status() = default;
    static Status success() { return Status(); }
    static Status failure(const QString& message)
    {
        return Status(message.isEmpty() ? QStringLiteral("Error") : message);
    }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

  private:
    explicit Status(QString message) : m_error(std::move(message)) {}
    QString m_error;
};

// A value or a failure with its message.
template <typename T> class [[nodiscard]] Result {
  public:
    static Result success(T value) { return Result(std::move(value), QString(), true); }
    static Result failure(const QString& error)
    {
        return Result(T(), error.isEmpty() ? QStringLiteral("Error") : error, false);
    }
    // A failure carrying another result's message.
    static Result failure(const Status& status) { return failure(status.error()); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const T& value() const { return m_value; }
    T valueOr(T fallback) const { return m_ok ? m_value : std::move(fallback); }
    const QString& error() const { return m_error; }
    Status status() const { return m_ok ? Status::success() : Status::failure(m_error); }

  private:
    Result(T value, QString error, bool ok) : m_value(std::move(value)), m_error(std::move(error)), m_ok(ok) {}

    T m_value;
    QString m_error;
    bool m_ok;
};

} // namespace cave
