#include "OrphanCleanup.h"

#include "ScriptRunner.h"

namespace cave::integrity {

const QStringList& orphanStatements()
{
    static const QStringList statements{
        QStringLiteral("DELETE FROM vins WHERE vin_idx NOT IN (select distinct ent_code_vin FROM entrees)"),
        QStringLiteral("DELETE FROM entrees WHERE ent_code_vin NOT IN (select vin_idx FROM vins)"),
        QStringLiteral("DELETE FROM sorties WHERE sor_code_vin NOT IN (select vin_idx FROM vins)"),
        QStringLiteral("DELETE FROM vins_amis WHERE vam_sortie_idx NOT IN (select sor_idx FROM sorties)"),
        QStringLiteral("DELETE FROM amis WHERE amis_idx NOT IN (select vam_code_ami FROM vins_amis)"),
        QStringLiteral("DELETE FROM COLONNES WHERE COL_CODE_EMPLACEMENT NOT IN (SELECT EMP_IDX FROM EMPLACEMENT)"),
        QStringLiteral("DELETE FROM STOCK WHERE STOCK_COLONNE NOT IN (SELECT COL_NUM FROM COLONNES)"),
        QStringLiteral("DELETE FROM STOCK_VIN WHERE SV_COLONNE NOT IN (SELECT COL_NUM FROM COLONNES)"),
        // Slots marked -1 hold no wine and stay.
        QStringLiteral("DELETE FROM stock_vin WHERE (sv_code_vin <> -1) AND sv_code_vin NOT IN (select vin_idx FROM vins)"),
    };
    return statements;
}

DataResult<bool> DeleteOrphans(TDM_Objet& dm)
{
    QList<Statement> script;
    for (const QString& sql : orphanStatements())
        script.append({sql, {}});
    return runScript(dm, script);
}

} // namespace cave::integrity
