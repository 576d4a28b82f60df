// The supplier drop-down of the purchase form: the contacts with their full
// name, company, last and first name; no choice means no supplier. The
// Delete key clears it.
#pragma once

#include "EntryStore.h"

#include <QComboBox>

class QStandardItemModel;

namespace cave::stockin {

class SupplierCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit SupplierCombo(QWidget* parent = nullptr);

    void setSuppliers(const QList<Supplier>& suppliers);
    // The chosen ADR_IDX, null when none.
    QVariant supplierKey() const;
    void setSupplierKey(const QVariant& key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QStandardItemModel* m_model;
};

} // namespace cave::stockin
