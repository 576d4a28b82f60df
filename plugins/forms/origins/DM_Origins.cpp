/*
 * Runs the queries behind the origins window on three levels of tables: countries, regions and
 * appellations. Each level is described by one row of a table indexed by the level. Loads fill the
 * three in-memory lists, with the parent key filtering regions and appellations. A name is added
 * with a key drawn from the level's counter and renamed by key. A delete first goes through
 * checkDelete, which turns the level and key into subqueries for every row the delete would take
 * and counts the rows that still need them; remove then deletes the same rows in one transaction.
 */
#include "DM_Origins.h"

#include "DM_Objet.h"
#include "TransactionGuard.h"

namespace cave::origins {

namespace {

// Column names of one level's table; parent is null for countries, which have no parent column,
// and counter names the counter that new keys are drawn from.
struct LevelTable {
    const char* table;
    const char* key;
    const char* name;
    const char* parent;
    const char* counter;
    const char* defaultColumn;
};

// Indexed by Level, so the order must stay Country, Region, Appellation as in the enum.
const LevelTable kTables[] = {
    {"L_PAYS", "PAY_IDX", "PAY_NOM", nullptr, "PAYS", "PAY_DEFAUT"},
    {"L_REGIONS", "REG_IDX", "REG_NOM", "REG_CODE_PAYS", "REGIONS", "REG_DEFAUT"},
    {"L_APPELLATIONS", "APP_IDX", "APP_NOM_APPELLATION", "APP_CODE_REGION", "APPELLATIONS", "APP_DEFAUT"},
};

const LevelTable& tableOf(Level level)
{
    return kTables[int(level)];
}

// The rows a delete takes away, as key sets of each level, each with the
// deleted key bound once per "?".
struct Cascade {
    QString countries; // "SELECT PAY_IDX ..." or empty
    QString regions;
    QString appellations;
};

// For a country the appellations set nests the regions set, APP_CODE_REGION IN (SELECT REG_IDX
// FROM L_REGIONS WHERE REG_CODE_PAYS = ?), still with a single "?". An appellation returns early
// because nothing hangs below it, and its empty regions set would otherwise give APP_CODE_REGION
// IN ().
Cascade cascadeOf(Level level)
{
    Cascade c;
    switch (level) {
    case Level::Country:
        c.countries = QStringLiteral("SELECT PAY_IDX FROM L_PAYS WHERE PAY_IDX = ?");
        c.regions = QStringLiteral("SELECT REG_IDX FROM L_REGIONS WHERE REG_CODE_PAYS = ?");
        break;
    case Level::Region:
        c.regions = QStringLiteral("SELECT REG_IDX FROM L_REGIONS WHERE REG_IDX = ?");
        break;
    case Level::Appellation:
        c.appellations = QStringLiteral("SELECT APP_IDX FROM L_APPELLATIONS WHERE APP_IDX = ?");
        return c;
    }
    c.appellations = QStringLiteral("SELECT APP_IDX FROM L_APPELLATIONS WHERE APP_CODE_REGION IN (%1)").arg(c.regions);
    return c;
}

// "<column> IN (<set>)" for each set that exists, joined with OR.
QString anyIn(const QList<QPair<const char*, QString>>& pairs, int& binds)
{
    QStringList parts;
    // binds counts every "?" in the sets kept, since each one is bound to the same key; for a
    // country checked against VINS that is three. Empty sets are skipped, so an empty result means
    // no column of the check applies to the level.
    binds = 0;
    for (const auto& [column, set] : pairs) {
        if (set.isEmpty())
            continue;
        parts << QStringLiteral("%1 IN (%2)").arg(QLatin1String(column), set);
        binds += int(set.count(QLatin1Char('?')));
    }
    return parts.join(QStringLiteral(" OR "));
}

} // namespace

memdata::MemData& TDM_Origins::list(Level level)
{
    return level == Level::Country ? MD_Pays : level == Level::Region ? MD_Regions : MD_Appellations;
}

void TDM_Origins::loadCountries()
{
    m_dm.LoadTable(QStringLiteral("L_PAYS"), MD_Pays, false, QStringLiteral("PAY_NOM"));
}

void TDM_Origins::loadRegions(int country)
{
    m_dm.LoadTable(QStringLiteral("L_REGIONS"), MD_Regions, false, QStringLiteral("REG_NOM"),
                   QStringLiteral("REG_CODE_PAYS = ?"), {country});
}

void TDM_Origins::loadAppellations(int region)
{
    m_dm.LoadTable(QStringLiteral("L_APPELLATIONS"), MD_Appellations, false, QStringLiteral("APP_NOM_APPELLATION"),
                   QStringLiteral("APP_CODE_REGION = ?"), {region});
}

Result<QString> TDM_Origins::nameOf(Level level, int key)
{
    const LevelTable& t = tableOf(level);
    const Result<QVariant> v =
        m_dm.scalarValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(QLatin1String(t.name), QLatin1String(t.table), QLatin1String(t.key)),
                         {key});
    return v ? Result<QString>::success(v.value().toString()) : Result<QString>::failure(v.error());
}

Result<int> TDM_Origins::add(Level level, const QString& name, int parent)
{
    const LevelTable& t = tableOf(level);
    // The key is drawn before the insert, and a failing counter stops here with nothing inserted.
    // New rows are never the default (0), and parent is bound only for levels that have a parent
    // column, so a country ignores it.
    const Result<int> key = m_dm.NextCounterValue(QLatin1String(t.counter));
    if (!key)
        return key;
    const QString defaultColumn = QLatin1String(t.defaultColumn);
    QString sql;
    QVariantList values{key.value(), name};
    if (t.parent) {
        sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, 0)")
                  .arg(QLatin1String(t.table), QLatin1String(t.key), QLatin1String(t.name), QLatin1String(t.parent),
                       defaultColumn);
        values << parent;
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 0)")
                  .arg(QLatin1String(t.table), QLatin1String(t.key), QLatin1String(t.name), defaultColumn);
    }
    const Status done = m_dm.execute(sql, values);
    // On success the key drawn at the start is returned; otherwise the insert's status becomes the
    // error.
    return done ? key : Result<int>::failure(done);
}

Status TDM_Origins::rename(Level level, int key, const QString& name)
{
    const LevelTable& t = tableOf(level);
    return m_dm.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(QLatin1String(t.table), QLatin1String(t.name), QLatin1String(t.key)),
                        {name, key});
}

Result<DeleteRefusal> TDM_Origins::checkDelete(Level level, int key)
{
    const Cascade c = cascadeOf(level);
    struct Check {
        DeleteRefusal refusal;
        QString from;
        QList<QPair<const char*, QString>> sets;
        QString also; // a further condition on the rows counted
    };
    // Checks run in this order and the first with any matching row decides the refusal, so a
    // default country still used by wines reports UsedByWines. A check whose sets are all empty
    // for the level is skipped: an appellation is never counted in L_PAYS, L_REGIONS, PRODUCTEURS
    // or L_SOUS_REGIONS.
    const Check checks[] = {
        {DeleteRefusal::UsedByWines,
         QStringLiteral("VINS"),
         {{"VIN_CODE_PAYS", c.countries}, {"VIN_CODE_REGION", c.regions}, {"VIN_CODE_APPELLATION", c.appellations}},
         QString()},
        {DeleteRefusal::DefaultRow,
         QStringLiteral("L_PAYS"),
         {{"PAY_IDX", c.countries}},
         QStringLiteral("PAY_DEFAUT = 1")},
        {DeleteRefusal::DefaultRow,
         QStringLiteral("L_REGIONS"),
         {{"REG_IDX", c.regions}},
         QStringLiteral("REG_DEFAUT = 1")},
        {DeleteRefusal::DefaultRow,
         QStringLiteral("L_APPELLATIONS"),
         {{"APP_IDX", c.appellations}},
         QStringLiteral("APP_DEFAUT = 1")},
        {DeleteRefusal::UsedByPairings, QStringLiteral("L_ACCORDS"), {{"ACC_CODE_APP", c.appellations}}, QString()},
        {DeleteRefusal::UsedByProducers,
         QStringLiteral("PRODUCTEURS"),
         {{"PRO_CODE_PAYS", c.countries}, {"PRO_CODE_REGION", c.regions}},
         QString()},
        {DeleteRefusal::HasSubRegions, QStringLiteral("L_SOUS_REGIONS"), {{"SRE_CODE_REGION", c.regions}}, QString()},
    };
    for (const Check& check : checks) {
        int binds = 0;
        const QString where = anyIn(check.sets, binds);
        if (where.isEmpty())
            continue;
        // The OR of the sets is parenthesised so that the default condition added below applies to
        // every one of them.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2)").arg(check.from, where);
        if (!check.also.isEmpty())
            sql += QStringLiteral(" AND ") + check.also;
        // Every "?" in the WHERE takes the same key; a failed count ends the checks with its error
        // rather than with a refusal.
        const Result<QVariant> n = m_dm.scalarValue(sql, QVariantList(binds, key));
        if (!n)
            return Result<DeleteRefusal>::failure(n.error());
        if (n.value().toInt() > 0)
            return Result<DeleteRefusal>::success(check.refusal);
    }
    return Result<DeleteRefusal>::success(DeleteRefusal::None);
}

Status TDM_Origins::remove(Level level, int key)
{
    const Cascade c = cascadeOf(level);
    // All deletes run in one transaction, and the result of the guard's commit is what remove
    // returns.
    TransactionGuard guard(m_dm);
    // Each delete binds the key once per "?" in its set, as checkDelete does, and a level with no
    // set is left alone.
    const auto drop = [&](const char* table, const char* column, const QString& set) {
        if (!set.isEmpty())
            guard.exec(
                QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(QLatin1String(table), QLatin1String(column), set),
                QVariantList(set.count(QLatin1Char('?')), key));
    };
    // Appellations go before regions and regions before countries: a country's appellation set
    // reads L_REGIONS, so deleting its regions first would leave that country's appellations
    // behind.
    drop("L_APPELLATIONS", "APP_IDX", c.appellations);
    drop("L_REGIONS", "REG_IDX", c.regions);
    drop("L_PAYS", "PAY_IDX", c.countries);
    return guard.commit();
}

} // namespace cave::origins
