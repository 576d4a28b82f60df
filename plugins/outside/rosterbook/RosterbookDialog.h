// The contacts and suppliers list with its edit fields; in pick mode the
// user chooses one contact.
#pragma once

#include "AddressBook.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QTableWidget;

namespace cave::outside {

class RosterbookDialog : public QDialog {
    Q_OBJECT
  public:
    RosterbookDialog(QWidget* parent, bool pickMode, int shownKey);

    // The contact chosen in pick mode; 0 when none was.
    int chosenKey() const { return m_chosenKey; }

  private:
    void load(int keyToShow);
    void showCurrent();
    void clearFields();
    void saveCurrent();
    void choose();
    int currentKey() const;
    QLineEdit* field(const char* name);

    AddressBook m_book;
    QList<Address> m_addresses;
    QTableWidget* m_table;
    QHash<QString, QLineEdit*> m_fields;
    int m_editedKey = 0;
    int m_chosenKey = 0;
};

} // namespace cave::outside
