/*
 * Reads and writes contacts of the ADRESSES table. all() loads every row with a positive ADR_IDX
 * through collectRows and sorts it again by full name. save() fills in a missing full name, draws
 * a key from the injected counter for a new contact, and runs an INSERT or an UPDATE. The column
 * list, valuesOf and addressOf share one field order, so a column added to one must be added to
 * the other two at the same place.
 */
#include "AddressBook.h"

#include "NameCollation.h"
#include "OutsideText.h"
#include "SqlRun.h"

#include <QSqlQuery>

namespace cave::outside {

namespace {

// ADR_IDX is not in this list. The SELECT and the INSERT put it first, and the UPDATE uses it only
// in its WHERE.
const QString kColumns = QStringLiteral(
    "ADR_NOM, ADR_PRENOM, ADR_SOCIETE, ADR_NOM_COMPLET, ADR_ADRESSE1, ADR_CP, ADR_VILLE, ADR_TEL1, ADR_MAIL, "
    "ADR_COMMENTAIRE");

QVariantList valuesOf(const Address& a)
{
    return {a.lastName, a.firstName, a.company, a.fullName, a.address1, a.postCode, a.town, a.phone, a.mail, a.comment};
}

Address addressOf(const QSqlQuery& q)
{
    Address a;
    a.key = q.value(0).toInt();
    // Column 0 is ADR_IDX, so the fields are read from column 1 on, in kColumns order. Every text
    // is trimmed.
    QString* fields[] = {&a.lastName, &a.firstName, &a.company, &a.fullName, &a.address1,
                         &a.postCode, &a.town,      &a.phone,   &a.mail,     &a.comment};
    int column = 1;
    for (QString* field : fields)
        *field = q.value(column++).toString().trimmed();
    return a;
}

} // namespace

AddressBook::AddressBook(QSqlDatabase db, std::function<Result<int>(const QString&)> nextKey)
    : m_db(std::move(db)), m_nextKey(std::move(nextKey))
{
}

Result<QList<Address>> AddressBook::all() const
{
    const auto rows =
        collectRows<Address>(m_db,
                             QStringLiteral("SELECT ADR_IDX, ") + kColumns +
                                 QStringLiteral(" FROM ADRESSES WHERE ADR_IDX > 0 ORDER BY ADR_NOM_COMPLET"),
                             {}, addressOf);
    if (!rows)
        return rows;
    QList<Address> sorted = rows.value();
    sortByName(sorted, [](const Address& a) { return a.fullName; });
    return Result<QList<Address>>::success(sorted);
}

QString AddressBook::composedFullName(const Address& address)
{
    // Example: first name "Anne" and an empty last name give "Anne ", trimmed to "Anne". When both
    // names are blank the result is empty and the company is used.
    const QString names = (address.firstName.trimmed() + QLatin1Char(' ') + address.lastName.trimmed()).trimmed();
    return names.isEmpty() ? address.company.trimmed() : names;
}

Result<int> AddressBook::save(Address address)
{
    if (address.fullName.trimmed().isEmpty())
        address.fullName = composedFullName(address);
    if (address.fullName.isEmpty())
        return Result<int>::failure(
            formText(QStringLiteral("TF_Rosterbook"), QStringLiteral("NameRequired"), QStringLiteral("Enter a name.")));
    // Any key of 0 or below counts as new. A failure of the counter is answered as is, before any
    // statement runs.
    const bool isNew = address.key <= 0;
    if (isNew) {
        const auto key = m_nextKey(QStringLiteral("ADRESSES"));
        if (!key)
            return key;
        address.key = key.value();
    }
    QVariantList values = valuesOf(address);
    Result<bool> ran = Result<bool>::success(true);
    if (isNew) {
        // The INSERT lists ADR_IDX first, so the key goes at the front of the values. The UPDATE
        // needs it last, for its WHERE.
        values.prepend(address.key);
        ran = execBound(m_db,
                        QStringLiteral("INSERT INTO ADRESSES (ADR_IDX, ") + kColumns +
                            QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
    } else {
        values.append(address.key);
        ran = execBound(m_db,
                        QStringLiteral("UPDATE ADRESSES SET ADR_NOM = ?, ADR_PRENOM = ?, ADR_SOCIETE = ?, "
                                       "ADR_NOM_COMPLET = ?, ADR_ADRESSE1 = ?, ADR_CP = ?, ADR_VILLE = ?, "
                                       "ADR_TEL1 = ?, ADR_MAIL = ?, ADR_COMMENTAIRE = ? WHERE ADR_IDX = ?"),
                        values);
    }
    return ran ? Result<int>::success(address.key) : Result<int>::failure(ran.error());
}

} // namespace cave::outside
