// The key counters of P_COMPTEUR and the table columns they number, in the
// order the counter rebuild walks them.
#pragma once

#include <QList>
#include <QString>

namespace cave::integrity {

struct CounterSpec {
    QString key; // key column
    QString table;
    QString counter; // CPT_NOM
};

const QList<CounterSpec>& counterList();

// The counter of the wine keys; sample wines are numbered from it.
inline const QString kWineCounter = QStringLiteral("CAVE");

} // namespace cave::integrity
