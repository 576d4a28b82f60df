// The rows and bar codes of the bottle and neck labels.
#pragma once

#include <QString>
#include <QVariant>

namespace cave::memdata {
class MemData;
}

namespace cave::reports {

class TDM_Report;

// With "_LIBRE" = "ALL" each wine gives one row per bottle in stock (none
// when out of stock); otherwise one row per wine.
bool printsOneLabelPerBottle(const QString& free);
void repeatRowsPerBottle(memdata::MemData& table);

// The wine key left-padded with zeros to six digits (a longer key whole).
QString labelBarCodeText(const QVariant& key);

// Loads the wines of the call's condition into `Cave`, one row per label.
void loadLabelRows(TDM_Report& dm);

// Registers "qlBarCode1Print": the bar code of the current wine of `Cave`.
void registerLabelBarCode(TDM_Report& dm);

} // namespace cave::reports
