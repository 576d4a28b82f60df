/*
 * Manages cellar storage through four tables: places in EMPLACEMENT, columns in COLONNES with
 * their rack size in STOCK, and a wine's bottles in STOCK_VIN, each addressed by column and an x,
 * y position. Readers return rows through collectRows or scalarInt, and writers draw new keys from
 * the injected counter before inserting. A column must exist with its STOCK row before addSlot can
 * accept a position in it, because the rack size read there bounds x and y.
 */
#include "CellarSlots.h"

#include "NameCollation.h"
#include "OutsideText.h"
#include "SqlRun.h"

#include <QSqlQuery>

namespace cave::outside {

namespace {

// Looks up a message of the TF_Stock section and falls back to the English text.
QString stockText(const char* key, const char* fallback)
{
    return formText(QStringLiteral("TF_Stock"), QLatin1String(key), QLatin1String(fallback));
}

} // namespace

CellarSlots::CellarSlots(QSqlDatabase db, std::function<Result<int>(const QString&)> nextKey)
    : m_db(std::move(db)), m_nextKey(std::move(nextKey))
{
}

Result<QList<CellarPlace>> CellarSlots::places() const
{
    // Sorted again after the SQL ORDER BY, by sortByName on the trimmed name.
    const auto rows = collectRows<CellarPlace>(
        m_db, QStringLiteral("SELECT EMP_IDX, EMP_NOM FROM EMPLACEMENT ORDER BY EMP_NOM"), {}, [](const QSqlQuery& q) {
            return CellarPlace{q.value(0).toInt(), q.value(1).toString().trimmed()};
        });
    if (!rows)
        return rows;
    QList<CellarPlace> sorted = rows.value();
    sortByName(sorted, [](const CellarPlace& p) { return p.name; });
    return Result<QList<CellarPlace>>::success(sorted);
}

Result<QList<CellarColumn>> CellarSlots::columns(int placeKey) const
{
    // The LEFT JOIN keeps a column that has no STOCK row. Its null size then reads as width and
    // height 0.
    return collectRows<CellarColumn>(
        m_db,
        QStringLiteral("SELECT C.COL_NUM, C.COL_CODE_EMPLACEMENT, C.COL_NOM, C.COL_POSITION, C.COL_FORMAT, "
                       "S.STOCK_X, S.STOCK_Y FROM COLONNES C LEFT JOIN STOCK S ON S.STOCK_COLONNE = C.COL_NUM "
                       "WHERE C.COL_CODE_EMPLACEMENT = ? ORDER BY C.COL_POSITION, C.COL_NUM"),
        {placeKey}, [](const QSqlQuery& q) {
            return CellarColumn{q.value(0).toInt(),
                                q.value(1).toInt(),
                                q.value(2).toString().trimmed(),
                                q.value(3).toInt(),
                                q.value(4).toString().trimmed(),
                                q.value(5).toInt(),
                                q.value(6).toInt()};
        });
}

Result<QList<BottleSlot>> CellarSlots::slotsOfWine(int wineKey) const
{
    // Because of the inner joins, only slots whose column and place both exist are returned.
    auto rows = collectRows<BottleSlot>(
        m_db,
        QStringLiteral("SELECT SV.SV_COLONNE, SV.SV_REPAIRE_X, SV.SV_REPAIRE_Y, E.EMP_NOM, C.COL_NOM "
                       "FROM STOCK_VIN SV JOIN COLONNES C ON C.COL_NUM = SV.SV_COLONNE "
                       "JOIN EMPLACEMENT E ON E.EMP_IDX = C.COL_CODE_EMPLACEMENT "
                       "WHERE SV.SV_CODE_VIN = ? ORDER BY E.EMP_NOM, C.COL_POSITION, SV.SV_REPAIRE_X, SV.SV_REPAIRE_Y"),
        {wineKey}, [](const QSqlQuery& q) {
            return BottleSlot{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                              q.value(3).toString().trimmed(), q.value(4).toString().trimmed()};
        });
    if (!rows)
        return rows;
    // By place name in the language's order; the engine's order within a place.
    QList<BottleSlot> sorted = rows.value();
    sortByName(sorted, [](const BottleSlot& s) { return s.placeName; });
    return Result<QList<BottleSlot>>::success(sorted);
}

Result<int> CellarSlots::slotCount(int wineKey) const
{
    // Counts every STOCK_VIN row of the wine, one per occupied slot.
    return scalarInt(m_db, QStringLiteral("SELECT COUNT(*) FROM STOCK_VIN WHERE SV_CODE_VIN = ?"), {wineKey});
}

Result<int> CellarSlots::addPlace(const QString& name)
{
    // A blank name is refused before a key is drawn, so no counter value is spent on it. The name
    // is stored trimmed.
    if (name.trimmed().isEmpty())
        return Result<int>::failure(stockText("PlaceNameRequired", "Enter the name of the place."));
    const auto key = m_nextKey(QStringLiteral("EMPLACEMENT"));
    if (!key)
        return key;
    const auto ran = execBound(m_db, QStringLiteral("INSERT INTO EMPLACEMENT (EMP_IDX, EMP_NOM) VALUES (?, ?)"),
                               {key.value(), name.trimmed()});
    return ran ? key : Result<int>::failure(ran.error());
}

Result<int> CellarSlots::addColumn(const CellarColumn& column)
{
    // The size must be at least 1 by 1 because addSlot accepts positions from 1 up to the width
    // and height.
    if (column.name.trimmed().isEmpty() || column.width < 1 || column.height < 1)
        return Result<int>::failure(
            stockText("ColumnIncomplete", "Enter the name of the column and its size (at least 1 by 1)."));
    const auto drawn = m_nextKey(QStringLiteral("COLONNES"));
    if (!drawn)
        return drawn;
    const int number = drawn.value();
    auto ran = execBound(m_db,
                         QStringLiteral("INSERT INTO COLONNES (COL_NUM, COL_CODE_EMPLACEMENT, COL_NOM, COL_POSITION, "
                                        "COL_FORMAT) VALUES (?, ?, ?, ?, ?)"),
                         {number, column.placeKey, column.name.trimmed(), column.position, column.layout});
    // The STOCK row holding the rack size is written only once the COLONNES row is in. The drawn
    // number links the two rows.
    if (ran)
        ran = execBound(m_db, QStringLiteral("INSERT INTO STOCK (STOCK_COLONNE, STOCK_X, STOCK_Y) VALUES (?, ?, ?)"),
                        {number, column.width, column.height});
    return ran ? Result<int>::success(number) : Result<int>::failure(ran.error());
}

Result<bool> CellarSlots::addSlot(int wineKey, const BottleSlot& slot)
{
    // These stay 0 when the column has no STOCK row, so every position is then refused. With
    // several rows, the last one read wins.
    int width = 0;
    int height = 0;
    const auto size = forEachRow(m_db, QStringLiteral("SELECT STOCK_X, STOCK_Y FROM STOCK WHERE STOCK_COLONNE = ?"),
                                 {slot.column}, [&](const QSqlQuery& q) {
                                     width = q.value(0).toInt();
                                     height = q.value(1).toInt();
                                 });
    if (!size)
        return size;
    // Positions are 1-based. Example: in a rack 6 wide and 4 high, (6, 4) passes, while (7, 2) and
    // (0, 1) are refused.
    if (slot.x < 1 || slot.x > width || slot.y < 1 || slot.y > height)
        return Result<bool>::failure(stockText("SlotOutsideRack", "This slot is outside the rack."));
    // A bottle of any wine at the same column and position blocks the slot.
    const auto taken = scalarInt(
        m_db,
        QStringLiteral("SELECT COUNT(*) FROM STOCK_VIN WHERE SV_COLONNE = ? AND SV_REPAIRE_X = ? AND SV_REPAIRE_Y = ?"),
        {slot.column, slot.x, slot.y});
    if (!taken)
        return Result<bool>::failure(taken.error());
    if (taken.value() > 0)
        return Result<bool>::failure(stockText("SlotTaken", "This slot already holds a bottle."));
    return execBound(m_db,
                     QStringLiteral("INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) "
                                    "VALUES (?, ?, ?, ?)"),
                     {wineKey, slot.column, slot.x, slot.y});
}

Result<bool> CellarSlots::removeSlot(int wineKey, const BottleSlot& slot)
{
    // Removes every row that matches the wine, column and position. Matching no row still succeeds
    // as long as the statement runs.
    return execBound(m_db,
                     QStringLiteral("DELETE FROM STOCK_VIN WHERE SV_CODE_VIN = ? AND SV_COLONNE = ? "
                                    "AND SV_REPAIRE_X = ? AND SV_REPAIRE_Y = ?"),
                     {wineKey, slot.column, slot.x, slot.y});
}

} // namespace cave::outside
