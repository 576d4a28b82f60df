/*
 * Loads a named source into a MemData while a DataModuleSession is held. A missing data module or
 * a thrown DataError becomes a failed Status.
 */
#include "SideTable.h"

#include "DM_Objet.h"
#include "DataError.h"
#include "DataModuleSession.h"

namespace cave::shell {

Status loadSideTable(memdata::MemData& table, const QString& source, const QString& order, const QString& where)
{
    if (!DM_Objet)
        return Status::failure(QStringLiteral("No data module."));
    try {
        // The session lives for the try block, so it covers exactly the LoadTable call.
        const integrity::DataModuleSession session(*DM_Objet);
        DM_Objet->LoadTable(source, table, false, order, where);
    } catch (const DataError& e) {
        return Status::failure(e.message());
    }
    return Status();
}

} // namespace cave::shell
