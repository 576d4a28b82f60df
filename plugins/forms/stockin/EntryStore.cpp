/*
 * Loads one purchase and the supplier list through stock::selectRows, and writes a purchase
 * through writeStockChange for its wine. loadEntry starts from a default record of the given wine
 * dated today and overlays the stored row when one is found. save draws a new key from the ENTREES
 * counter only for a new record, then binds the same seven values, key last, to either an INSERT
 * or an UPDATE.
 */
#include "EntryStore.h"

#include "BoundValues.h"
#include "DM_Objet.h"
#include "SelectRows.h"
#include "SqlLiteral.h"

namespace cave::stockin {

Result<EntryRecord> EntryStore::loadEntry(int entryKey, int wineKey)
{
    EntryRecord entry;
    entry.wineKey = wineKey;
    entry.date = QDate::currentDate();
    const auto rows = stock::selectRows(m_dm,
                                        QStringLiteral("SELECT ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT, "
                                                       "ENT_CODE_FOURNISSEUR, ENT_COMMENTAIRE FROM V_ENTREES "
                                                       "WHERE ENT_IDX = ?"),
                                        {entryKey});
    if (!rows)
        return Result<EntryRecord>::failure(rows.error());
    // A query failure is passed on even for key 0. Only after that does key 0 or a missing row
    // return the default record, whose key stays 0, so that saving it inserts.
    if (entryKey == 0 || rows.value().isEmpty())
        return Result<EntryRecord>::success(entry);
    const QVariantList& row = rows.value().first();
    entry.key = entryKey;
    // A null wine code keeps the wineKey given by the caller.
    if (!row[0].isNull())
        entry.wineKey = row[0].toInt();
    entry.date = stock::dateOf(row[1]);
    entry.quantity = row[2].toInt();
    // A price that sql::decimalValue cannot read becomes a null unitPrice, the same as a null
    // column.
    const std::optional<double> price = row[3].isNull() ? std::nullopt : sql::decimalValue(row[3]);
    entry.unitPrice = price ? QVariant(*price) : QVariant();
    // Supplier 0 is treated the same as no supplier.
    entry.supplierKey = row[4].isNull() || row[4].toInt() == 0 ? QVariant() : QVariant(row[4].toInt());
    entry.comment = stock::textOf(row[5]);
    return Result<EntryRecord>::success(entry);
}

Result<QList<Supplier>> EntryStore::loadSuppliers()
{
    const auto rows = stock::selectRows(m_dm, QStringLiteral("SELECT ADR_IDX, ADR_NOM_COMPLET, ADR_SOCIETE, ADR_NOM, "
                                                             "ADR_PRENOM FROM V_ADRESSES ORDER BY ADR_NOM_COMPLET"));
    if (!rows)
        return Result<QList<Supplier>>::failure(rows.error());
    QList<Supplier> out;
    for (const QVariantList& row : rows.value())
        out << Supplier{row[0].toInt(), stock::textOf(row[1]).trimmed(), stock::textOf(row[2]), stock::textOf(row[3]),
                        stock::textOf(row[4])};
    return Result<QList<Supplier>>::success(out);
}

StockChange EntryStore::save(const EntryRecord& entry)
{
    int key = entry.key;
    // Only a new record draws a key, and a counter failure returns before any statement runs.
    if (entry.isNew()) {
        const Result<int> drawn = m_dm.NextCounterValue(QStringLiteral("ENTREES"));
        if (!drawn)
            return StockChange{StockChange::ChangeFailed, {}, drawn.error()};
        key = drawn.value();
    }
    // The key comes last so that one list fits both statements: the INSERT lists ENT_IDX last, and
    // the UPDATE binds it in its WHERE.
    const QVariantList values{entry.wineKey,
                              stock::nullableDate(entry.date),
                              entry.quantity,
                              stock::nullableNumber(entry.unitPrice),
                              stock::nullableNumber(entry.supplierKey),
                              stock::nullableText(entry.comment),
                              key};
    const QString sql = entry.isNew()
                            ? QStringLiteral("INSERT INTO ENTREES (ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT, "
                                             "ENT_CODE_FOURNISSEUR, ENT_COMMENTAIRE, ENT_IDX) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)")
                            : QStringLiteral("UPDATE ENTREES SET ENT_CODE_VIN = ?, ENT_DATE = ?, ENT_QTE = ?, "
                                             "ENT_PRIX_ACHAT = ?, ENT_CODE_FOURNISSEUR = ?, ENT_COMMENTAIRE = ? "
                                             "WHERE ENT_IDX = ?");
    return writeStockChange(m_dm, entry.wineKey, [&](TransactionGuard&) {
        // A false result from ExecSql becomes a failure with no message text of its own.
        return m_dm.ExecSql(sql, values, false) ? Status::success() : Status::failure(QString());
    });
}

} // namespace cave::stockin
