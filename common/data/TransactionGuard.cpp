#include "TransactionGuard.h"

#include "DM_Objet.h"

namespace cave {

TransactionGuard::TransactionGuard(TDM_Objet& dm) : m_dm(dm)
{
    if (!m_dm.connected())
        m_error = QStringLiteral("The database is not connected.");
    else if (m_dm.inTransaction())
        m_error = QStringLiteral("A transaction is already open on this connection.");
    else if (!m_dm.startTransaction())
        m_error = m_dm.lastErrorText();
    else
        m_active = true;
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
        m_error = status.error();
    return status.ok();
}

void TransactionGuard::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message.isEmpty() ? QStringLiteral("Error") : message;
}

Status TransactionGuard::commit()
{
    if (!m_active)
        return failure();
    if (!m_error.isEmpty()) {
        rollback();
        return failure();
    }
    m_active = false;
    if (m_dm.commit())
        return Status::success();
    m_error = m_dm.lastErrorText();
    m_dm.rollback();
    return failure();
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_dm.rollback();
}

} // namespace cave
