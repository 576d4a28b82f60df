/*
 * Reads and writes dishes and their links to categories and appellations through the shared
 * TDM_Objet, filling the public MemData tables that the windows display. The load methods only
 * fill tables: loadDish reads the dish row and then its two link tables, and loadCandidates reads
 * the full category and appellation lists. saveDish and deleteDish send all their statements
 * through one TransactionGuard and return the result of its commit, so the dish row and its links
 * are written in one transaction.
 */
#include "DM_AccordsPlatVin.h"

#include "DM_Objet.h"
#include "TransactionGuard.h"

namespace cave::dishpairing {

namespace {
// The inner joins add the region and country names to each appellation; an appellation without a
// matching region or country row is left out.
const QString kAppellations =
    QStringLiteral("SELECT APP_IDX, APP_NOM_APPELLATION, REG_NOM, PAY_NOM FROM L_APPELLATIONS "
                   "INNER JOIN L_REGIONS ON APP_CODE_REGION = REG_IDX INNER JOIN L_PAYS ON REG_CODE_PAYS = PAY_IDX");

// One "?" per key, joined by commas, to match the keys bound after the dish key.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariantList valuesOf(const QList<int>& keys)
{
    QVariantList values;
    for (int k : keys)
        values << k;
    return values;
}

// Adds the missing links of one kind and removes those no longer listed.
void writeLinks(TransactionGuard& guard, const char* table, const char* dishColumn, const char* otherColumn, int dish,
                const QList<int>& keys)
{
    const QString t = QLatin1String(table);
    const QString d = QLatin1String(dishColumn);
    const QString o = QLatin1String(otherColumn);
    // NOT EXISTS skips a link that is already stored, so saving twice adds no duplicate; the
    // one-row Firebird table RDB$DATABASE gives the insert exactly one row to select from.
    for (int key : keys)
        guard.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, ? FROM RDB$DATABASE WHERE NOT EXISTS "
                                  "(SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?)")
                       .arg(t, o, d),
                   {key, dish, key, dish});
    // Runs after the inserts and removes every link of this dish whose key is not listed; the dish
    // key is bound first, then the keys in placeholder order.
    guard.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 NOT IN (%4)").arg(t, d, o, placeholders(keys.size())),
               QVariantList{dish} + valuesOf(keys));
}
} // namespace

void TDM_AccordsPlatVin::loadList(const forms::BoundFilter& filter)
{
    // The list is sorted by category, dish and appellation and limited by the filter's WHERE text
    // and its bound values.
    m_dm.LoadTable(QStringLiteral("V_ACCORDS_LIBRE"), MD_L_Accords, false,
                   QStringLiteral("PLC_NOM, PLAT_NOM, APP_NOM_APPELLATION"), filter.where, filter.values);
}

void TDM_AccordsPlatVin::loadDish(int key)
{
    m_dm.LoadTable(QStringLiteral("L_PLATS"), MD_F_Accord, true, QString(), QStringLiteral("PLAT_IDX = ?"), {key});
    // The links are read after the dish row, using the same key.
    loadDishLinks(key);
}

void TDM_AccordsPlatVin::loadDishLinks(int key)
{
    // The categories are found through the L_CATEGORIES_PLATS rows whose CAP_CODE_PLAT is the dish
    // key.
    m_dm.LoadTable(QStringLiteral("L_PLATS_CATEGORIES"), MD_F_L_CategPlat, false, QStringLiteral("PLC_NOM"),
                   QStringLiteral("PLC_IDX IN (SELECT CAP_CODE_CATEGORIE FROM L_CATEGORIES_PLATS WHERE "
                                  "CAP_CODE_PLAT = ?)"),
                   {key});
    m_dm.LoadTable(kAppellations, MD_F_Appellations, false, QStringLiteral("APP_NOM_APPELLATION"),
                   QStringLiteral("APP_IDX IN (SELECT ACC_CODE_APP FROM L_ACCORDS WHERE ACC_CODE_PLAT = ?)"), {key});
}

void TDM_AccordsPlatVin::loadCandidates()
{
    // These candidate tables are not filtered; the edit window leaves out the entries that are
    // already linked.
    m_dm.LoadTable(QStringLiteral("L_PLATS_CATEGORIES"), MD_F_L_PlatCateg, false, QStringLiteral("PLC_NOM"));
    m_dm.LoadTable(kAppellations, MD_Liste_App, false, QStringLiteral("APP_NOM_APPELLATION"));
}

Result<bool> TDM_AccordsPlatVin::nameExists(const QString& name)
{
    const Result<QVariant> n =
        m_dm.scalarValue(QStringLiteral("SELECT COUNT(PLAT_IDX) FROM L_PLATS WHERE PLAT_NOM = ?"), {name});
    // A failed count is passed on as a failure; otherwise any count above zero means the name is
    // taken, compared with plain equality.
    return n ? Result<bool>::success(n.value().toInt() > 0) : Result<bool>::failure(n.error());
}

Result<int> TDM_AccordsPlatVin::saveDish(const Dish& dish)
{
    int key = dish.key.toInt();
    // A null key marks a new dish. Its key is drawn from the PLATS counter before the transaction
    // opens, so a failed draw returns before any write.
    if (dish.key.isNull()) {
        const Result<int> drawn = m_dm.NextCounterValue(QStringLiteral("PLATS"));
        if (!drawn)
            return drawn;
        key = drawn.value();
    }
    TransactionGuard guard(m_dm);
    // A new dish is inserted with PLAT_DEFAUT 0; an existing dish only has its name updated.
    if (dish.key.isNull())
        guard.exec(QStringLiteral("INSERT INTO L_PLATS (PLAT_IDX, PLAT_NOM, PLAT_DEFAUT) VALUES (?, ?, 0)"),
                   {key, dish.name});
    else
        guard.exec(QStringLiteral("UPDATE L_PLATS SET PLAT_NOM = ? WHERE PLAT_IDX = ?"), {dish.name, key});
    // A refused dish row stops here: the guard runs nothing after a failure.
    writeLinks(guard, "L_CATEGORIES_PLATS", "CAP_CODE_PLAT", "CAP_CODE_CATEGORIE", key, dish.categories);
    writeLinks(guard, "L_ACCORDS", "ACC_CODE_PLAT", "ACC_CODE_APP", key, dish.appellations);
    const Status done = guard.commit();
    // The key is returned only if the commit succeeds; otherwise the commit status becomes the
    // failure.
    return done ? Result<int>::success(key) : Result<int>::failure(done);
}

Status TDM_AccordsPlatVin::deleteDish(int key)
{
    TransactionGuard guard(m_dm);
    // Both kinds of link rows are deleted before the dish row.
    guard.exec(QStringLiteral("DELETE FROM L_ACCORDS WHERE ACC_CODE_PLAT = ?"), {key});
    guard.exec(QStringLiteral("DELETE FROM L_CATEGORIES_PLATS WHERE CAP_CODE_PLAT = ?"), {key});
    guard.exec(QStringLiteral("DELETE FROM L_PLATS WHERE PLAT_IDX = ?"), {key});
    return guard.commit();
}

} // namespace cave::dishpairing
