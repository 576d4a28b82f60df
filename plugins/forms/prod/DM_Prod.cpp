/*
 * Loads producer data into this module's MemData tables through the shared TDM_Objet, and writes
 * the edited producer back. The list is read from V_PRODUCTEURS, while the edited row and its
 * country, region and sub-region lists come from the base tables, each filtered by bound
 * parameters rather than text pasted into the SQL. Deleting runs two statements in one
 * TransactionGuard, so the wines lose their producer only if the producer row goes too.
 */
#include "DM_Prod.h"

#include "DM_Objet.h"
#include "TransactionGuard.h"

namespace cave::prod {

void TDM_Prod::LoadProducerList(const forms::BoundFilter& filter)
{
    // The incoming filter is joined with PRO_IDX > 0, so rows keyed 0 or below never reach the
    // list, whatever filter the caller passes.
    const forms::BoundFilter shown = filter.joined({QStringLiteral("(PRO_IDX > 0)"), {}});
    m_dm.LoadTable(QStringLiteral("V_PRODUCTEURS"), MD_L_Prod, false, QString(), shown.where, shown.values);
}

void TDM_Prod::LoadProducer(int key)
{
    m_dm.LoadTable(QStringLiteral("PRODUCTEURS"), MD_F_Prod, true, QString(), QStringLiteral("PRO_IDX = ?"), {key});
}

void TDM_Prod::LoadCountries()
{
    m_dm.LoadTable(QStringLiteral("L_PAYS"), MD_F_L_Pays, false, QStringLiteral("PAY_NOM"));
}

void TDM_Prod::LoadRegions(const QVariant& country)
{
    // A null country binds -1 in its place, which gives the empty list the header promises for a
    // null key; LoadSubRegions does the same for a null region.
    m_dm.LoadTable(QStringLiteral("L_REGIONS"), MD_F_L_Regions, false, QStringLiteral("REG_NOM"),
                   QStringLiteral("REG_CODE_PAYS = ?"), {country.isNull() ? QVariant(-1) : country});
}

void TDM_Prod::LoadSubRegions(const QVariant& region)
{
    m_dm.LoadTable(QStringLiteral("L_SOUS_REGIONS"), MD_F_L_SousRegions, false, QStringLiteral("SRE_NOM"),
                   QStringLiteral("SRE_CODE_REGION = ?"), {region.isNull() ? QVariant(-1) : region});
}

bool TDM_Prod::SaveProducer()
{
    return m_dm.SaveMemDataToTable(QStringLiteral("PRODUCTEURS"), MD_F_Prod, QStringLiteral("PRO_IDX"),
                                   QStringLiteral("PRODUCTEURS"));
}

Result<int> TDM_Prod::winesOfProducer(int key)
{
    const Result<QVariant> n =
        m_dm.scalarValue(QStringLiteral("SELECT COUNT(VIN_IDX) AS NB FROM VINS WHERE VIN_CODE_PRODUCTEUR = ?"), {key});
    // A failed count passes the query's error on unchanged; a successful one is converted with
    // toInt.
    return n ? Result<int>::success(n.value().toInt()) : Result<int>::failure(n.error());
}

Status TDM_Prod::DeleteProducer(int key)
{
    TransactionGuard guard(m_dm);
    // The wines are cleared first and the producer deleted second, both inside the guard's
    // transaction; the Status of commit is what the caller checks.
    guard.exec(QStringLiteral("UPDATE VINS SET VIN_CODE_PRODUCTEUR = NULL WHERE VIN_CODE_PRODUCTEUR = ?"), {key});
    guard.exec(QStringLiteral("DELETE FROM PRODUCTEURS WHERE PRO_IDX = ?"), {key});
    return guard.commit();
}

} // namespace cave::prod
