// Cellar places of the outside "stock" plug-in: places (EMPLACEMENT), their
// columns (COLONNES, with the rack size in STOCK) and the bottle slots of a
// wine (STOCK_VIN).
#pragma once

#include "DataError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace cave::outside {

struct CellarPlace {
    int key = 0;
    QString name;
};

struct CellarColumn {
    int number = 0;
    int placeKey = 0;
    QString name;
    int position = 0;
    QString layout; // "CROIX", "CRXINVERSE" or a plain rack
    int width = 0;  // STOCK_X
    int height = 0; // STOCK_Y
};

struct BottleSlot {
    int column = 0;
    int x = 0;
    int y = 0;
    QString placeName;
    QString columnName;
};

class CellarSlots {
public:
    // `nextKey` draws a new key from a named counter.
    CellarSlots(QSqlDatabase db, std::function<DataResult<int>(const QString&)> nextKey);

    DataResult<QList<CellarPlace>> places() const;
    DataResult<QList<CellarColumn>> columns(int placeKey) const;
    DataResult<QList<BottleSlot>> slotsOfWine(int wineKey) const;
    DataResult<int> slotCount(int wineKey) const;

    DataResult<int> addPlace(const QString& name);
    DataResult<int> addColumn(const CellarColumn& column);
    // Puts the wine in a slot of a column; refused outside the rack or when
    // the slot already holds a bottle.
    DataResult<bool> addSlot(int wineKey, const BottleSlot& slot);
    DataResult<bool> removeSlot(int wineKey, const BottleSlot& slot);

private:
    QSqlDatabase m_db;
    std::function<DataResult<int>(const QString&)> m_nextKey;
};

} // namespace cave::outside
