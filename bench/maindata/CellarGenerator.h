// A large generated cellar for the benchmarks: the model database with
// wines, purchases and exits added by bulk inserts.
#pragma once

#include <QString>

namespace cave::bench {

struct CellarSize {
    int wines = 10000;
    int purchases = 30000;
    int exits = 40000;
};

// Builds `target` from the model database unless it was built from this
// model and holds exactly that many rows. Answers empty on success, else what failed.
QString ensureGeneratedCellar(const QString& modelPath, const QString& target, const CellarSize& size);

} // namespace cave::bench
