/*
 * Reaches the module's shared data object DM_Objet. When it is null, the database is an invalid
 * default and key requests fail with a text.
 */
#include "OutsideData.h"

#include "DM_Objet.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"

namespace cave::outside {

QSqlDatabase moduleDatabase()
{
    return DM_Objet ? DM_Objet->database() : QSqlDatabase();
}

Result<int> nextKey(const QString& counterName)
{
    if (!DM_Objet)
        return Result<int>::failure(QStringLiteral("No database connection"));
    return DM_Objet->NextCounterValue(counterName);
}

void showError(const QString& text)
{
    ShowLangMessage(ui::mb::IconError, text);
}

} // namespace cave::outside
