#include "WriteSequence.h"

#include "DM_Objet.h"
#include "EngineMessage.h"
#include "Language.h"
#include "MessageBox.h"

namespace cave::stock {

bool runInTransaction(TDM_Objet& dm, const std::function<bool()>& writes)
{
    if (!dm.startTransaction()) {
        ShowLangMessage(ui::mb::IconError, engineMessage(dm.database().lastError()));
        return false;
    }
    if (!writes()) {
        dm.rollback();
        return false;
    }
    if (dm.commit())
        return true;
    const QString error = engineMessage(dm.database().lastError());
    dm.rollback();
    ShowLangMessage(ui::mb::IconError, error);
    return false;
}

} // namespace cave::stock
