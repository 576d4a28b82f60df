/*
 * Removes the sample wines, meaning every wine whose key is at most P_PARAM.VIN_DEMO_MAXIDX,
 * together with their rows in the six child tables. It also resets the counters of the touched
 * tables from the keys left and clears that maximum. All of this runs as one script through
 * runScript. sampleMaximum reads the bound first, and DeleteSampleData builds the script only when
 * the bound is above zero.
 */
#include "SampleData.h"

#include "CounterList.h"
#include "DM_Objet.h"
#include "ScriptRunner.h"

#include <algorithm>

namespace cave::integrity {

namespace {

// Tables holding sample rows and the wine key they carry, children first.
const char* const kSampleTables[][2] = {
    {"VINS_NOTES", "VNOT_CODE_VIN"},
    {"VINS_AMIS", "VAM_CODE_VIN"},
    {"VINS_CEPAGES", "VCE_CODE_VIN"},
    {"VINS_MEDAILLES", "VME_CODE_VIN"},
    {"ENTREES", "ENT_CODE_VIN"},
    {"SORTIES", "SOR_CODE_VIN"},
    {"VINS", "VIN_IDX"},
};

// The counters of those tables.
const char* const kSampleCounters[] = {"CAVE",    "VINS_MEDAILLES", "VINS_CEPAGES", "ENTREES",
                                       "SORTIES", "VINS_AMIS",      "VINS_NOTES"};

// Linear search of the shared counter list by counter name; null when no entry has that name.
const CounterSpec* counterNamed(const QString& name)
{
    for (const CounterSpec& counter : counterList())
        if (counter.counter == name)
            return &counter;
    return nullptr;
}

// Deletes the counters, then sets each one again from the highest key left;
// a table left empty keeps no counter row.
QList<Statement> counterStatements()
{
    QList<Statement> script;
    QVariantList names;
    QStringList marks;
    // One "?" per name keeps the IN list bound: seven names give "IN (?,?,?,?,?,?,?)", matched in
    // order by the seven values.
    for (const char* name : kSampleCounters) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
    }
    script.append(
        {QStringLiteral("DELETE FROM P_COMPTEUR WHERE CPT_NOM IN (%1)").arg(marks.join(QLatin1Char(','))), names});
    for (const QVariant& name : names) {
        const CounterSpec* counter = counterNamed(name.toString());
        // On an empty table MAX is NULL, so HAVING yields no row and no counter is inserted, and
        // the next key starts at 1. With VINS keys 13 and 20 left, CAVE becomes 20 and the next
        // wine key is 21.
        script.append({QStringLiteral("INSERT INTO P_COMPTEUR (CPT_NOM, CPT_VALEUR) SELECT CAST(? AS VARCHAR(124)), "
                                      "MAX(%1) FROM %2 HAVING MAX(%1) > 0")
                           .arg(counter->key, counter->table),
                       {name}});
    }
    return script;
}

Statement sampleRows(const QString& table, const QString& keyColumn, int maximum)
{
    return {QStringLiteral("DELETE FROM %1 WHERE %2 <= ?").arg(table, keyColumn), {maximum}};
}

} // namespace

Result<int> sampleMaximum(TDM_Objet& dm)
{
    // A negative stored maximum is clamped to 0, which callers read as "no samples".
    const Result<int> maximum = dm.ScalarInt(QStringLiteral("SELECT MAX(VIN_DEMO_MAXIDX) FROM p_param"));
    if (!maximum)
        return maximum;
    return Result<int>::success(std::max(maximum.value(), 0));
}

Result<bool> DeleteSampleRows(TDM_Objet& dm, const QString& table, const QString& keyColumn, int maximum)
{
    return runStatement(dm, sampleRows(table, keyColumn, maximum));
}

Result<int> DeleteSampleData(TDM_Objet& dm)
{
    const Result<int> maximum = sampleMaximum(dm);
    // A read failure is passed on unchanged; a maximum of 0 returns success at once, without
    // opening any transaction.
    if (!maximum || maximum.value() == 0)
        return maximum;
    QList<Statement> script;
    for (const auto& [table, key] : kSampleTables)
        script.append(sampleRows(QLatin1String(table), QLatin1String(key), maximum.value()));
    script.append(counterStatements());
    // Clearing the maximum inside the same script makes a later call find 0 and do nothing; a
    // failure keeps it, so the removal can be tried again.
    script.append({QStringLiteral("UPDATE p_param SET VIN_DEMO_MAXIDX = 0"), {}});
    if (const Result<bool> ran = runScript(dm, script); !ran)
        return Result<int>::failure(ran.error());
    return maximum;
}

} // namespace cave::integrity
