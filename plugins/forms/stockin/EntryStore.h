// Reads and writes one purchase of a wine, and the contacts offered as suppliers.
#pragma once

#include "DataError.h"
#include "WineStock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace cave {
class TDM_Objet;
}

namespace cave::stockin {

struct EntryRecord {
    int key = 0; // ENT_IDX; 0 for a new purchase
    int wineKey = 0;
    std::optional<QDate> date;
    int quantity = 1;
    QVariant unitPrice;   // null when not given
    QVariant supplierKey; // an ADR_IDX, null when none
    QString comment;

    bool isNew() const { return key == 0; }
};

struct Supplier {
    int key = 0;
    QString fullName; // trimmed
    QString company;
    QString lastName;
    QString firstName;
};

class EntryStore {
  public:
    explicit EntryStore(TDM_Objet& dm) : m_dm(dm) {}

    // The stored purchase, or a new one of the wine dated today for one
    // bottle when the key is 0 or unknown.
    Result<EntryRecord> loadEntry(int entryKey, int wineKey);
    // The contacts ordered by full name.
    Result<QList<Supplier>> loadSuppliers();
    // Writes the purchase and the wine's new stock in one transaction; a
    // purchase that would leave fewer bottles bought than drunk is refused.
    // A failed statement is shown by the data module.
    StockChange save(const EntryRecord& entry);

  private:
    TDM_Objet& m_dm;
};

} // namespace cave::stockin
