// The purchase form: one purchase of bottles of one wine, new or stored,
// with its supplier. OK checks, writes and has the stock recalculated.
#pragma once

#include "EntryStore.h"
#include "StockForm.h"

class QLabel;
class QLineEdit;

namespace cave::ui {
class DateEdit;
}

namespace cave::stock {
class WineDescriptionBox;
} // namespace cave::stock

namespace cave::stockin {

class SupplierCombo;

class TF_StockEntree : public stock::StockForm {
    Q_OBJECT
  public:
    TF_StockEntree(TDM_Objet& dm, int wineKey, int entryKey);

    bool saved() const { return m_saved; }

  private:
    void buildWidgets();
    QLayout* supplierRow();
    void load(int entryKey);
    void loadSuppliers();
    void newSupplier();
    void BtnOKClick() override;

    TDM_Objet& m_dm;
    int m_wineKey;
    EntryStore m_store;
    EntryRecord m_entry;
    bool m_saved = false;
    ui::DateEdit* m_date;
    QLineEdit* m_quantity;
    QLineEdit* m_price;
    QLineEdit* m_comment;
    SupplierCombo* m_supplier;
    QLabel* m_entryKey;
    stock::WineDescriptionBox* m_description;
};

} // namespace cave::stockin
