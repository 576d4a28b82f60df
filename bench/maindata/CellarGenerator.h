// A large generated cellar for the benchmarks: the model database with
// wines, purchases and exits added by bulk inserts.
#pragma once

#include <QString>
#include <QStringList>

namespace cave::bench {

struct CellarSize {
    int wines = 10000;
    int purchases = 30000;
    int exits = 40000;
    // A collector's cellar: stock in places (two slots a wine), purchases
    // priced and bought from suppliers, a comment on every wine and
    // purchase, and wine i's label the file labelFiles[i % n] (all missing
    // names when empty).
    bool realistic = false;
    QStringList labelFiles;
};

// Builds `target` from the model database unless it was built from this
// model and holds exactly that many rows. Answers empty on success, else what failed.
QString ensureGeneratedCellar(const QString& modelPath, const QString& target, const CellarSize& size);

} // namespace cave::bench
