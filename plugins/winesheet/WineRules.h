// The rules a wine row meets before it is saved: no ';' in its texts (the
// separator of the vintage chart and of the knowledge-base files), the
// fields sent to the knowledge base, and when the chart may set its stars.
#pragma once

#include <QStringList>
#include <QVariant>

namespace cave::memdata {
class MemData;
}

namespace cave::winesheet {

// Whether a text field of the current row holds ';'.
bool hasSeparator(const memdata::MemData& table);

// The 24 fields whose change marks the wine for the knowledge base.
const QStringList& webFields();

struct StarsInput {
    QVariant starsSet; // VIN_MAJ_ETOILES
    QVariant region;
    QVariant type;
    QVariant vintage;
    bool automaticStars = false;
};

// The chart sets the stars only when they were never set ("O"), the region,
// the type and the vintage are known and the setting is on.
bool qualifiesForChartStars(const StarsInput& in);

} // namespace cave::winesheet
