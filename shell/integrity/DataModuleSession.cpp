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
    try {
        if (!m_wasConnected)
            m_dm.DisconnectDatabase();
        else if (!m_dm.connected())
            m_dm.ConnectDatabase();
    } catch (const DataError& error) {
        qWarning().noquote() << error.message();
    }
}

void DataModuleSession::release()
{
    m_dm.rollback();
    m_dm.DisconnectDatabase();
}

void DataModuleSession::acquire()
{
    if (!m_dm.connected())
        m_dm.ConnectDatabase();
}

} // namespace cave::integrity
