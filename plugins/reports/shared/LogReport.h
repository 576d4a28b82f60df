// What the purchase, pre-order and exit logs share: their statement and the
// cuvée line of their detail band.
#pragma once

#include "LogOptions.h"

#include <QString>

namespace cave::reports {

class TDM_Report;

struct LogSource {
    QString view;        // "V_LISTE_ENTREES"
    QString dateField;   // "ENT_DATE"
    bool future = false; // only lines dated after `today`, in place of the range
};

// "SELECT * FROM <view>", then "WHERE " and the date, future and supplier
// tests joined by " AND " when there are any, then the chosen order.
QString logSql(const LogSource& source, const LogOptions& options, const QDate& today = QDate::currentDate());

// Registers "CuveeLineBeforePrint" for the detail band: TxtCuvee shows on a
// line of its own when the line's wine has a cuvée, and the band is as tall
// as its lines.
void registerCuveeLine(TDM_Report& dm);

} // namespace cave::reports
