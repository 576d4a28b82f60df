/*
 * Holds the fixed DELETE statements that remove rows whose parent row is gone, and runs them as
 * one script so the deletions commit together or not at all. Their order matters because each
 * statement sees the rows removed by the ones before it. For example, wine 3 with no purchase goes
 * first, which then makes its exit 21 an orphan for the third statement and the share of that exit
 * an orphan for the fourth.
 */
#include "OrphanCleanup.h"

#include "ScriptRunner.h"

namespace cave::integrity {

// Each statement deletes the rows "x NOT IN (SELECT y FROM t)" would, also
// with NULLs on either side, through NOT EXISTS on the indexed columns.
const QStringList& orphanStatements()
{
    // The second NOT EXISTS in each statement copies NOT IN on NULLs. A NULL child key makes "NOT
    // IN" unknown for every parent, so the parent delete then removes nothing. A NULL child key is
    // itself deleted only when the parent table is empty, since NOT IN over an empty set is true.
    static const QStringList statements{
        // Wines without any purchase.
        QStringLiteral("DELETE FROM vins v WHERE NOT EXISTS (SELECT 1 FROM entrees e WHERE e.ent_code_vin = v.vin_idx) "
                       "AND NOT EXISTS (SELECT 1 FROM entrees e WHERE e.ent_code_vin IS NULL)"),
        QStringLiteral("DELETE FROM entrees e WHERE NOT EXISTS (SELECT 1 FROM vins v WHERE v.vin_idx = e.ent_code_vin) "
                       "AND (e.ent_code_vin IS NOT NULL OR NOT EXISTS (SELECT 1 FROM vins))"),
        QStringLiteral("DELETE FROM sorties s WHERE NOT EXISTS (SELECT 1 FROM vins v WHERE v.vin_idx = s.sor_code_vin) "
                       "AND (s.sor_code_vin IS NOT NULL OR NOT EXISTS (SELECT 1 FROM vins))"),
        QStringLiteral("DELETE FROM vins_amis va WHERE NOT EXISTS "
                       "(SELECT 1 FROM sorties s WHERE s.sor_idx = va.vam_sortie_idx) "
                       "AND (va.vam_sortie_idx IS NOT NULL OR NOT EXISTS (SELECT 1 FROM sorties))"),
        // Friends who never shared a bottle.
        QStringLiteral(
            "DELETE FROM amis a WHERE NOT EXISTS (SELECT 1 FROM vins_amis va WHERE va.vam_code_ami = a.amis_idx) "
            "AND NOT EXISTS (SELECT 1 FROM vins_amis va WHERE va.vam_code_ami IS NULL)"),
        QStringLiteral("DELETE FROM colonnes c WHERE NOT EXISTS "
                       "(SELECT 1 FROM emplacement e WHERE e.emp_idx = c.col_code_emplacement) "
                       "AND (c.col_code_emplacement IS NOT NULL OR NOT EXISTS (SELECT 1 FROM emplacement))"),
        QStringLiteral(
            "DELETE FROM stock s WHERE NOT EXISTS (SELECT 1 FROM colonnes c WHERE c.col_num = s.stock_colonne) "
            "AND (s.stock_colonne IS NOT NULL OR NOT EXISTS (SELECT 1 FROM colonnes))"),
        QStringLiteral(
            "DELETE FROM stock_vin sv WHERE NOT EXISTS (SELECT 1 FROM colonnes c WHERE c.col_num = sv.sv_colonne) "
            "AND (sv.sv_colonne IS NOT NULL OR NOT EXISTS (SELECT 1 FROM colonnes))"),
        // Slots marked -1 hold no wine and stay.
        QStringLiteral("DELETE FROM stock_vin sv WHERE sv.sv_code_vin <> -1 "
                       "AND NOT EXISTS (SELECT 1 FROM vins v WHERE v.vin_idx = sv.sv_code_vin)"),
    };
    return statements;
}

// None of the statements binds values, so each one runs unprepared; the first failure stops the
// script and is returned with its SQL text.
Result<bool> DeleteOrphans(TDM_Objet& dm)
{
    QList<Statement> script;
    for (const QString& sql : orphanStatements())
        script.append({sql, {}});
    return runScript(dm, script);
}

} // namespace cave::integrity
