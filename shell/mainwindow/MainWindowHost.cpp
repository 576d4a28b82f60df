/*
 * Answers the focused row's wine key through the host's grid.
 */
#include "MainWindowHost.h"

#include "DataGrid.h"
#include "WineGridColumns.h"

namespace cave::shell {

QVariant MainWindowHost::focusedWineKey() const
{
    return grid()->focusedValue(wine::kKeyField);
}

} // namespace cave::shell
