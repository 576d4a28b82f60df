// Contacts and suppliers (ADRESSES) of the outside "rosterbook" plug-in.
#pragma once

#include "DataError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace cave::outside {

struct Address {
    int key = 0; // 0 for a contact not stored yet
    QString lastName;
    QString firstName;
    QString company;
    QString fullName; // shown in the supplier lists; built from the names when left empty
    QString address1;
    QString postCode;
    QString town;
    QString phone;
    QString mail;
    QString comment;
};

class AddressBook {
  public:
    AddressBook(QSqlDatabase db, std::function<Result<int>(const QString&)> nextKey);

    // Every contact, ordered by full name.
    Result<QList<Address>> all() const;
    // Inserts (key 0, new key from the counter "ADRESSES") or updates; answers the key.
    Result<int> save(Address address);

    // First name and last name, else the company.
    static QString composedFullName(const Address& address);

  private:
    QSqlDatabase m_db;
    std::function<Result<int>(const QString&)> m_nextKey;
};

} // namespace cave::outside
