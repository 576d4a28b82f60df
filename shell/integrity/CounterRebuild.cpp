/*
 * Recomputes the P_COMPTEUR rows from the highest key held in each counted table. ResetCounter
 * reads MAX of the key, raises it to the floor, and replaces the counter's row with a
 * delete-then-insert script. ResetAllCounters walks counterList and gives the wine counter the
 * highest sample key as its floor.
 */
#include "CounterRebuild.h"

#include "DM_Objet.h"
#include "SampleData.h"
#include "ScriptRunner.h"

#include <algorithm>

namespace cave::integrity {

Result<int> ResetCounter(TDM_Objet& dm, const CounterSpec& counter, int floor)
{
    // Key and table come from the fixed counter list, never from input.
    const Result<int> highest = dm.ScalarInt(QStringLiteral("SELECT MAX(%1) FROM %2").arg(counter.key, counter.table));
    if (!highest)
        return Result<int>::failure(counter.counter + QStringLiteral(": ") + highest.error());
    // For example, a highest key of 40 with a floor of 100 stores 100; with a floor of 0 it stores
    // 40.
    const int value = std::max(highest.value(), floor);
    QList<Statement> script{{QStringLiteral("DELETE FROM p_compteur WHERE cpt_nom = ?"), {counter.counter}}};
    // A value of 0 runs only the delete, so no counter row is left.
    if (value > 0)
        script.append(
            {QStringLiteral("INSERT INTO p_compteur (cpt_nom, cpt_valeur) VALUES (?, ?)"), {counter.counter, value}});
    const Result<bool> ran = runScript(dm, script);
    if (!ran)
        return Result<int>::failure(counter.counter + QStringLiteral(": ") + ran.error());
    return Result<int>::success(value);
}

QStringList ResetAllCounters(TDM_Objet& dm)
{
    QStringList errors;
    for (const CounterSpec& counter : counterList()) {
        int floor = 0;
        if (counter.counter == kWineCounter) {
            const Result<int> samples = sampleMaximum(dm);
            // A sample lookup that fails records its error and skips only this counter; the loop
            // goes on with the rest.
            if (!samples) {
                errors << counter.counter + QStringLiteral(": ") + samples.error();
                continue;
            }
            floor = samples.value();
        }
        const Result<int> reset = ResetCounter(dm, counter, floor);
        if (!reset)
            errors << reset.error();
    }
    return errors;
}

} // namespace cave::integrity
