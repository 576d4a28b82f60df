// The cellar places of one wine: places, their columns and the wine's slots.
#pragma once

#include "CellarSlots.h"

#include <QDialog>

class QListWidget;
class QSpinBox;
class QTableWidget;
class QPushButton;

namespace cave::outside {

class StockDialog : public QDialog {
    Q_OBJECT
  public:
    StockDialog(QWidget* parent, int wineKey, const QString& wineName);

  private:
    void loadPlaces();
    void loadColumns();
    void loadSlots();
    int currentPlace() const;
    int currentColumn() const;
    void newPlace();
    void newColumn();
    void putBottle();
    void removeBottle();
    QList<BottleSlot> m_slots;

    int m_wineKey;
    CellarSlots m_cellar;
    QListWidget* m_places;
    QTableWidget* m_columns;
    QTableWidget* m_slotTable;
    QSpinBox* m_x;
    QSpinBox* m_y;
};

} // namespace cave::outside
