#include "TransactionGuard.h"

#include "DM_Objet.h"

namespace cave {

TransactionGuard::TransactionGuard(TDM_Objet& dm, Mode mode) : m_dm(dm)
{
    if (!m_dm.connected()) {
        m_error = QStringLiteral("The database is not connected.");
    } else if (m_dm.inTransaction()) {
        if (mode == JoinOrOwn && !m_dm.m_guard) {
            // The module's own single statement: no owner would hear of a failure.
            m_error = QStringLiteral("The data module is running a statement of its own: nothing may join it.");
        } else if (mode == JoinOrOwn) {
            m_owner = m_dm.m_guard;
            m_joined = m_active = true;
        } else {
            m_error = QStringLiteral("A transaction is already open on this connection.");
        }
    } else if (!m_dm.startTransaction()) {
        m_error = m_dm.lastErrorText();
    } else {
        m_dm.m_guard = this;
        m_active = true;
    }
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::exec(const QString& sql, const QVariantList& values)
{
    if (!m_active || !m_error.isEmpty())
        return false;
    const Status status = m_dm.execute(sql, values);
    if (!status)
        fail(status.error());
    return status.ok();
}

void TransactionGuard::fail(const QString& message)
{
    if (!m_error.isEmpty())
        return;
    m_error = message.isEmpty() ? QStringLiteral("Error") : message;
    // The caller's work holds this failed part: it must not commit either.
    if (m_joined && m_owner && m_dm.m_guard == m_owner)
        m_owner->fail(m_error);
}

Status TransactionGuard::commit()
{
    if (!m_active)
        return failure();
    if (!m_error.isEmpty()) {
        rollback();
        return failure();
    }
    if (m_joined) {
        m_active = false;
        m_committed = true;
        return Status::success();
    }
    m_active = false;
    m_dm.m_guard = nullptr;
    if (m_dm.commit()) {
        m_committed = true;
        return Status::success();
    }
    m_error = m_dm.lastErrorText();
    m_dm.rollback();
    return failure();
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    if (m_joined) {
        // Part of the owner's work is taken back: the owner may not commit the rest.
        fail(m_error.isEmpty() ? QStringLiteral("Part of this work was rolled back.") : m_error);
        m_active = false;
        return;
    }
    m_active = false;
    m_dm.m_guard = nullptr;
    m_dm.rollback();
}

void TransactionGuard::afterCommit(std::function<void()> action)
{
    // Work that never started or failed will never commit: the action is dropped.
    if (!m_error.isEmpty() || (!m_active && !m_committed))
        return;
    m_dm.afterCommit(std::move(action));
}

} // namespace cave
