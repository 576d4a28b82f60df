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
    CellarSlots(QSqlDatabase db, std::function<Result<int>(const QString&)> nextKey);

    Result<QList<CellarPlace>> places() const;
    Result<QList<CellarColumn>> columns(int placeKey) const;
    Result<QList<BottleSlot>> slotsOfWine(int wineKey) const;
    Result<int> slotCount(int wineKey) const;

    Result<int> addPlace(const QString& name);
    Result<int> addColumn(const CellarColumn& column);
    // Puts the wine in a slot of a column; refused outside the rack or when
    // the slot already holds a bottle.
    Result<bool> addSlot(int wineKey, const BottleSlot& slot);
    Result<bool> removeSlot(int wineKey, const BottleSlot& slot);

  private:
    QSqlDatabase m_db;
    std::function<Result<int>(const QString&)> m_nextKey;
};

} // namespace cave::outside
