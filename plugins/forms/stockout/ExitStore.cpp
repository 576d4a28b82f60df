/*
 * Loads and saves one exit of bottles (SORTIES) together with its friends' rows (VINS_AMIS) and
 * any friends named for the first time (AMIS). save works in two phases. First, drawKeys takes
 * every counter value the write will need: the exit key when the exit is new, one key per new
 * friend name, and one per new row that was edited. Then writeStockChange runs all the inserts,
 * updates and deletes as a single step. Keys holds its per-row results by index, so rows[i],
 * keys.rows[i] and keys.friends[i] describe the same row.
 */
#include "ExitStore.h"

#include "BoundValues.h"
#include "DM_Objet.h"
#include "NameCollation.h"
#include "SelectRows.h"

namespace cave::stockout {

namespace {

// Returns the first exact, case-sensitive match, as a pointer into the list that stays valid only
// while the list is unchanged.
const Friend* findFriend(const QList<Friend>& friends, const QString& name)
{
    for (const Friend& f : friends)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace

// Keys drawn before the transaction: drawing one commits the module's transaction.
struct ExitStore::Keys {
    // The stored exit key, or the one drawn for a new exit.
    int exit = 0;
    // Names typed in rows that match no known friend, each with its drawn AMIS key, in the order
    // they were first met.
    QList<Friend> newFriends;
    QList<int> rows;         // per friend row: its new VAM_IDX, or 0
    QList<QVariant> friends; // per friend row: its VAM_CODE_AMI
};

Result<ExitRecord> ExitStore::loadExit(int exitKey, int wineKey)
{
    // The query runs even for key 0; its result is then simply empty.
    const auto rows = stock::selectRows(
        m_dm, QStringLiteral("SELECT SOR_CODE_VIN, SOR_DATE, SOR_QTE, SOR_COMMENTAIRE FROM SORTIES WHERE SOR_IDX = ?"),
        {exitKey});
    ExitRecord exit;
    exit.wineKey = wineKey;
    exit.date = QDate::currentDate();
    // The defaults above are discarded on a failed query; only the error is returned.
    if (!rows)
        return Result<ExitRecord>::failure(rows.error());
    // For example, key 0 or a deleted exit gives key 0, the given wine, today's date and quantity
    // 1.
    if (exitKey == 0 || rows.value().isEmpty())
        return Result<ExitRecord>::success(exit);
    const QVariantList& row = rows.value().first();
    exit.key = exitKey;
    // A stored wine key takes precedence over the argument; a null one keeps the argument.
    if (!row[0].isNull())
        exit.wineKey = row[0].toInt();
    exit.date = stock::dateOf(row[1]);
    exit.quantity = row[2].toInt();
    // Keeps the count as stored beside the count the form will edit.
    exit.storedQuantity = exit.quantity;
    exit.comment = stock::textOf(row[3]);
    return Result<ExitRecord>::success(exit);
}

Result<QList<FriendRow>> ExitStore::loadFriendRows(int exitKey)
{
    const auto rows = stock::selectRows(m_dm,
                                        QStringLiteral("SELECT VAM_IDX, VAM_CODE_AMI, AMIS_PRENOMNOM, VAM_COMMENTAIRE "
                                                       "FROM V_VINS_AMIS WHERE VAM_SORTIE_IDX = ? ORDER BY VAM_IDX"),
                                        {exitKey});
    if (!rows)
        return Result<QList<FriendRow>>::failure(rows.error());
    QList<FriendRow> out;
    for (const QVariantList& row : rows.value())
        out << FriendRow{row[0].toInt(), row[1], stock::textOf(row[2]), stock::textOf(row[3]), false};
    return Result<QList<FriendRow>>::success(out);
}

Result<QList<Friend>> ExitStore::loadFriends()
{
    const auto rows =
        stock::selectRows(m_dm, QStringLiteral("SELECT AMIS_IDX, AMIS_PRENOMNOM FROM AMIS ORDER BY AMIS_PRENOMNOM"));
    if (!rows)
        return Result<QList<Friend>>::failure(rows.error());
    QList<Friend> out;
    for (const QVariantList& row : rows.value())
        out << Friend{row[0].toInt(), stock::textOf(row[1])};
    // Sorted again with the application's name collation, so the order follows sortByName rather
    // than the database's ORDER BY.
    sortByName(out, [](const Friend& f) { return f.name; });
    return Result<QList<Friend>>::success(out);
}

// Exact, case-sensitive names; a blank name leaves the reference as it was;
// a name typed in several rows makes one new friend.
bool ExitStore::resolveFriend(const FriendRow& row, const QList<Friend>& known, Keys& keys, QVariant& friendKey)
{
    // Surrounding spaces are ignored, so "  Anne " matches "Anne".
    const QString name = row.name.trimmed();
    if (name.isEmpty())
        return true;
    const Friend* found = findFriend(known, name);
    // A name already created for an earlier row in this save reuses that key: two rows typed
    // "Paul" give one AMIS row.
    if (!found)
        found = findFriend(keys.newFriends, name);
    if (found) {
        friendKey = found->key;
        return true;
    }
    const Result<int> key = m_dm.NextCounterValue(QStringLiteral("AMIS"));
    // A counter failure aborts the whole save before any write.
    if (!key)
        return false;
    keys.newFriends << Friend{key.value(), name};
    friendKey = key.value();
    return true;
}

bool ExitStore::drawKeys(const ExitRecord& exit, const QList<FriendRow>& rows, const QList<Friend>& known, Keys& keys)
{
    // Stores 0 on failure and reports whether the draw succeeded.
    const auto draw = [this](const char* counter, int& key) {
        const Result<int> next = m_dm.NextCounterValue(QLatin1String(counter));
        key = next.valueOr(0);
        return next.ok();
    };
    keys.exit = exit.key;
    // A stored exit keeps its key; only a new one draws from the counter.
    if (exit.isNew() && !draw("SORTIES", keys.exit))
        return false;
    for (const FriendRow& row : rows) {
        int rowKey = 0;
        QVariant friendKey = row.friendKey;
        // Unchanged rows keep their loaded friend key and are not resolved.
        if (row.changed && !resolveFriend(row, known, keys, friendKey))
            return false;
        // Stored rows keep their VAM_IDX, so only new edited rows draw a key; all others record 0.
        if (row.changed && row.key == 0 && !draw("VINS_AMIS", rowKey))
            return false;
        // Pushed for every row, changed or not, so writeFriendRows can index these lists by row
        // position.
        keys.rows << rowKey;
        keys.friends << friendKey;
    }
    return true;
}

bool ExitStore::writeExit(const ExitRecord& exit, int exitKey)
{
    // The key is always the last value, matching SOR_IDX in the INSERT and the WHERE of the
    // UPDATE.
    const QVariantList values{exit.wineKey, stock::nullableDate(exit.date), exit.quantity,
                              stock::nullableText(exit.comment), exitKey};
    if (exit.isNew())
        return m_dm.ExecSql(QStringLiteral("INSERT INTO SORTIES (SOR_CODE_VIN, SOR_DATE, SOR_QTE, SOR_COMMENTAIRE, "
                                           "SOR_IDX) VALUES (?, ?, ?, ?, ?)"),
                            values, false);
    return m_dm.ExecSql(QStringLiteral("UPDATE SORTIES SET SOR_CODE_VIN = ?, SOR_DATE = ?, SOR_QTE = ?, "
                                       "SOR_COMMENTAIRE = ? WHERE SOR_IDX = ?"),
                        values, false);
}

bool ExitStore::writeNewFriends(const Keys& keys)
{
    for (const Friend& f : keys.newFriends)
        if (!m_dm.ExecSql(QStringLiteral("INSERT INTO AMIS VALUES(?, ?)"), {f.key, f.name}, false))
            return false;
    return true;
}

bool ExitStore::writeFriendRows(const ExitRecord& exit, const QList<FriendRow>& rows, const Keys& keys)
{
    for (int i = 0; i < rows.size(); ++i) {
        const FriendRow& row = rows[i];
        if (!row.changed)
            continue;
        const bool isNew = row.key == 0;
        // The friend key is null when no name was typed and none was loaded, leaving the row
        // without a friend.
        const QVariantList values{exit.wineKey, keys.exit, keys.friends[i], stock::nullableText(row.comment),
                                  isNew ? keys.rows[i] : row.key};
        const QString sql = isNew ? QStringLiteral("INSERT INTO VINS_AMIS (VAM_CODE_VIN, VAM_SORTIE_IDX, VAM_CODE_AMI, "
                                                   "VAM_COMMENTAIRE, VAM_IDX) VALUES (?, ?, ?, ?, ?)")
                                  : QStringLiteral("UPDATE VINS_AMIS SET VAM_CODE_VIN = ?, VAM_SORTIE_IDX = ?, "
                                                   "VAM_CODE_AMI = ?, VAM_COMMENTAIRE = ? WHERE VAM_IDX = ?");
        if (!m_dm.ExecSql(sql, values, false))
            return false;
    }
    return true;
}

bool ExitStore::deleteFriendRows(const QList<int>& rowKeys)
{
    // Stops at the first failed delete.
    for (int key : rowKeys)
        if (!m_dm.ExecSql(QStringLiteral("DELETE FROM VINS_AMIS WHERE VAM_IDX = ?"), {key}, false))
            return false;
    return true;
}

StockChange ExitStore::save(const ExitRecord& exit, const QList<FriendRow>& rows, const QList<int>& removedRowKeys,
                            const QList<Friend>& known)
{
    Keys keys;
    // Fails before any transaction starts, with no message of its own.
    if (!drawKeys(exit, rows, known, keys))
        return StockChange{StockChange::ChangeFailed, {}, QString()};
    return writeStockChange(m_dm, exit.wineKey, [&](TransactionGuard&) {
        // && stops at the first failing step, which fails the whole change with an empty message.
        const bool written = writeExit(exit, keys.exit) && writeNewFriends(keys) && writeFriendRows(exit, rows, keys) &&
                             deleteFriendRows(removedRowKeys);
        return written ? Status::success() : Status::failure(QString());
    });
}

} // namespace cave::stockout
