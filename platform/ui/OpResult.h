// The answer of an operation that can fail for outside reasons (a file, a
// device): empty on success, else a message for the user.
#pragma once

#include <QString>

namespace cave::ui {

class [[nodiscard]] OpResult {
public:
    OpResult() = default;
    static OpResult failure(const QString& message) { return OpResult(message); }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    QString error() const { return m_error; }

private:
    explicit OpResult(const QString& message) : m_error(message.isEmpty() ? QStringLiteral("Error") : message) {}
    QString m_error;
};

} // namespace cave::ui
