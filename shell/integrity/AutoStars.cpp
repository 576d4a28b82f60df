/*
 * Gives wines their star score from the vintage chart, storing each new score in VINS and then in
 * the in-memory cellar table. fieldsOf finds the column positions once by name. AutoStarsAll
 * checks that all of them exist, connects when needed, and joins or opens a transaction through
 * TransactionGuard, issuing one UPDATE per scored row. The in-memory values are written only in
 * the guard's afterCommit callback, so a failed run leaves the grid as it was.
 */
#include "AutoStars.h"

#include "DM_Objet.h"
#include "ScriptRunner.h"
#include "TDM_Main.h"
#include "TransactionGuard.h"

#include <utility>
#include <vector>

namespace cave::integrity {

namespace {

// Column positions in the cellar table; a negative position means the column is missing.
struct CellarFields {
    int key, stars, starsSet, region, colour, year;
};

CellarFields fieldsOf(const memdata::MemData& cellar)
{
    return {cellar.fieldIndex(QStringLiteral("VIN_IDX")),
            cellar.fieldIndex(QStringLiteral("VIN_NOTE_ETOILES")),
            cellar.fieldIndex(QStringLiteral("VIN_MAJ_ETOILES")),
            cellar.fieldIndex(QStringLiteral("VIN_CODE_REGION")),
            cellar.fieldIndex(QStringLiteral("VIN_CODE_TYPE_ALCOOL")),
            cellar.fieldIndex(QStringLiteral("VIN_MILLESIME"))};
}

} // namespace

bool qualifiesForAutoStars(bool all, const QVariant& starsSet)
{
    // A null marker qualifies, and so does "N" with any surrounding spaces; any other value keeps
    // the user's stars unless `all` is set.
    return all || starsSet.isNull() || starsSet.toString().trimmed() == QLatin1String("N");
}

Result<int> AutoStarsAll(maindata::TDM_Main& data, TDM_Objet& dm, bool all, const std::function<void()>& step)
{
    memdata::MemData& cellar = data.MD_Cave;
    // An inactive table has no rows to score: this counts as success with 0.
    if (!cellar.isActive())
        return Result<int>::success(0);
    const CellarFields f = fieldsOf(cellar);
    if (f.key < 0 || f.stars < 0 || f.starsSet < 0 || f.region < 0 || f.colour < 0 || f.year < 0)
        return Result<int>::failure(QStringLiteral("The cellar table lacks the fields of the stars"));
    if (!dm.connected()) {
        // Connects only when not already connected and returns the connection's own error on
        // failure.
        if (const Status connected = dm.ConnectDatabase(); !connected)
            return Result<int>::failure(connected);
    }
    // Joins a transaction the caller already has open, else opens its own.
    TransactionGuard guard(dm, TransactionGuard::JoinOrOwn);
    if (!guard.active())
        return Result<int>::failure(guard.failure());
    // The grid shows the new stars only once they are stored.
    std::vector<std::pair<int, int>> scoredRows; // row, stars
    for (int row = 0; row < cellar.recordCount(); ++row) {
        // A vintage the chart does not cover keeps its stars: unknown is not bad.
        const std::optional<int> stars =
            qualifiesForAutoStars(all, cellar.rowValue(row, f.starsSet))
                ? data.ChartedStars(cellar.rowValue(row, f.region).toInt(), cellar.rowValue(row, f.colour).toInt(),
                                    cellar.rowValue(row, f.year).toInt())
                : std::nullopt;
        if (stars) {
            const Result<bool> stored =
                runStatement(dm, {QStringLiteral("UPDATE VINS SET VIN_NOTE_ETOILES = ? WHERE VIN_IDX = ?"),
                                  {*stars, cellar.rowValue(row, f.key)}});
            if (!stored) {
                // The guard is told of the failure before returning; no afterCommit callback has
                // been registered yet, so the table stays untouched.
                guard.fail(stored.error());
                return Result<int>::failure(stored.error());
            }
            scoredRows.emplace_back(row, *stars);
        }
        // The step callback runs for every row, scored or not, so it can count rows for a progress
        // bar.
        if (step)
            step();
    }
    // The scored rows are captured by copy but the table by reference, so the table must still
    // exist when the commit runs the callback.
    guard.afterCommit([&cellar, column = f.stars, scoredRows] {
        for (const auto& [row, stars] : scoredRows)
            cellar.setRowValue(row, column, stars);
    });
    if (const Status committed = guard.commit(); !committed)
        return Result<int>::failure(committed);
    // For example, if three rows qualify and the chart covers two of them, the answer is 2.
    return Result<int>::success(int(scoredRows.size()));
}

} // namespace cave::integrity
