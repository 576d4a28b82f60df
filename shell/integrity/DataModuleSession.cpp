/*
 * Remembers whether the data module was connected at construction and puts it back into that state
 * on destruction, whatever release and acquire did in between. Connection failures are logged with
 * qWarning, not reported to the caller.
 */
#include "DataModuleSession.h"

#include "DM_Objet.h"

#include <QDebug>

namespace cave::integrity {

DataModuleSession::DataModuleSession(TDM_Objet& dm, bool connectNow) : m_dm(dm), m_wasConnected(dm.connected())
{
    if (connectNow)
        acquire();
}

DataModuleSession::~DataModuleSession()
{
    Status status;
    // A module that started disconnected is disconnected again; one that started connected is
    // reconnected only if it has lost its connection.
    if (!m_wasConnected)
        status = m_dm.DisconnectDatabase();
    else if (!m_dm.connected())
        status = m_dm.ConnectDatabase();
    if (!status)
        qWarning().noquote() << status.error();
}

void DataModuleSession::release()
{
    // The result is discarded: the destructor restores the original state anyway.
    static_cast<void>(m_dm.DisconnectDatabase());
}

void DataModuleSession::acquire()
{
    if (!m_dm.connected()) {
        if (const Status connected = m_dm.ConnectDatabase(); !connected)
            qWarning().noquote() << connected.error();
    }
}

} // namespace cave::integrity
