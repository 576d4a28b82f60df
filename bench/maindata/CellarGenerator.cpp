/*
 * Builds a benchmark cellar by copying the model database and filling it with random but
 * repeatable rows: wines, then, in realistic mode, suppliers, places, racks and stock slots, then
 * purchases and exits. ensureGeneratedCellar decides whether the cellar on disk can be reused, and
 * fill runs every insert in one transaction with one fixed-seed generator. Each insert step
 * returns an empty string on success or the database's error text, and the first error stops the
 * chain. Database wraps one named connection through the QIBASE driver that lives for one scope.
 */
#include "CellarGenerator.h"

#include "Globals.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace cave::bench {

namespace {

// One fixed connection name, so two live Database objects would share it; each must be destroyed
// before the next is made.
const QString kConnection = QStringLiteral("cellar_generator");

struct Database {
    explicit Database(const QString& path)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConnection);
        db.setDatabaseName(path);
        db.setUserName(QString::fromLatin1(kDefaultDatabaseUser));
        db.setPassword(QString::fromLatin1(kDefaultDatabasePassword));
        // A failed open is not reported here; callers check db.isOpen() or lastError().
        db.open();
    }
    ~Database()
    {
        // Dropping the handle before removeDatabase leaves no copy of the connection in use when
        // it is removed.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
    }
    int count(const QString& table)
    {
        QSqlQuery q(db);
        // -1 when the query fails, which never equals a wanted count and so forces a rebuild.
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next() ? q.value(0).toInt() : -1;
    }
    // First column of every result row as an int; empty when the query fails.
    std::vector<int> keys(const QString& sql)
    {
        std::vector<int> result;
        QSqlQuery q(db);
        if (q.exec(sql))
            while (q.next())
                result.push_back(q.value(0).toInt());
        return result;
    }
    QSqlDatabase db;
};

QVariant pick(const std::vector<int>& keys, QRandomGenerator& gen)
{
    // A null QVariant when the lookup table is empty, so the wine gets a NULL key rather than an
    // index into an empty list.
    return keys.empty() ? QVariant() : QVariant(keys[gen.bounded(int(keys.size()))]);
}

QString insertWines(Database& d, const CellarSize& size, QRandomGenerator& gen)
{
    const int count = size.wines;
    const auto regions = d.keys(QStringLiteral("SELECT REG_IDX FROM L_REGIONS"));
    const auto appellations = d.keys(QStringLiteral("SELECT APP_IDX FROM L_APPELLATIONS"));
    const auto types = d.keys(QStringLiteral("SELECT TAL_IDX FROM L_TYPES_ALCOOLS"));
    const auto formats = d.keys(QStringLiteral("SELECT FOR_IDX FROM L_FORMATS"));
    const auto countries = d.keys(QStringLiteral("SELECT PAY_IDX FROM L_PAYS"));
    QSqlQuery q(d.db);
    if (!q.prepare(QStringLiteral(
            "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CUVEE, VIN_MILLESIME, VIN_CODE_PAYS, VIN_CODE_REGION, "
            "VIN_CODE_APPELLATION, VIN_CODE_TYPE_ALCOOL, VIN_CODE_FORMAT_BOUTEILLE, VIN_BOIRE_DEBUT, VIN_BOIRE_FIN, "
            "VIN_APOGEE_DEBUT, VIN_APOGEE_FIN, VIN_VALEUR_MOYENNE, VIN_VALEUR_ACTUELLE, VIN_NOTE_ETOILES, "
            "VIN_TAUX_ALCOOL, VIN_ETIQUETTE, VIN_REMARQUE, VIN_QTE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return q.lastError().text();
    for (int key = 1; key <= count; ++key) {
        // Vintages 1985 to 2019, since bounded(35) gives 0 to 34.
        const int vintage = 1985 + gen.bounded(35);
        // One wine in five gets no drinking window, stored as 0 in all four window columns. With
        // vintage 2000 and a draw of 1, drinking runs from 2003 to 2011 and the peak from 2006 to
        // 2009.
        const int drinkFrom = gen.bounded(5) == 0 ? 0 : vintage + 2 + gen.bounded(4);
        // Twenty values in the column order of the INSERT, so moving one shifts every later
        // column. Average value 8.50 to 98.49, current value 10.00 to 129.99, 0 to 5 stars. Label
        // files cycle by key when given, else labels/<key>.jpg. Realistic mode gives every wine a
        // long remark and 1 to 12 bottles. Otherwise every third key gets a short remark, the rest
        // NULL, and the quantity is 0.
        const QVariantList values{
            key,
            QStringLiteral("Château n°%1").arg(key % 2500),
            QStringLiteral("Cuvée %1").arg(key % 7),
            vintage,
            pick(countries, gen),
            pick(regions, gen),
            pick(appellations, gen),
            pick(types, gen),
            pick(formats, gen),
            drinkFrom,
            drinkFrom ? drinkFrom + 8 : 0,
            drinkFrom ? drinkFrom + 3 : 0,
            drinkFrom ? drinkFrom + 6 : 0,
            8.5 + gen.bounded(9000) / 100.0,
            10.0 + gen.bounded(12000) / 100.0,
            gen.bounded(6),
            12.5,
            size.labelFiles.isEmpty() ? QStringLiteral("labels/%1.jpg").arg(key)
                                      : size.labelFiles[key % size.labelFiles.size()],
            size.realistic
                ? QVariant(QStringLiteral("Tasted in %1 with friends: deep ruby, black cherry and graphite on the "
                                          "nose, firm but ripe tannins, a long mineral finish. Open an hour "
                                          "before dinner; will keep another %2 years.")
                               .arg(vintage + 4)
                               .arg(3 + key % 9))
            : key % 3 == 0 ? QVariant(QStringLiteral("Tasted in %1: firm tannins, long finish.").arg(vintage + 4))
                           : QVariant(),
            size.realistic ? QVariant(1 + gen.bounded(12)) : QVariant(0)};
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            return q.lastError().text();
    }
    // An empty string means every row went in.
    return {};
}

// `suppliers` > 0: purchases, each priced and from one of that many suppliers.
QString insertMovements(Database& d, const QString& sql, int count, int wines, QRandomGenerator& gen, bool realistic,
                        int suppliers = 0)
{
    QSqlQuery q(d.db);
    if (!q.prepare(sql))
        return q.lastError().text();
    // Dates run from 1990-01-01 over 12,000 days, so up to late 2022; wines are drawn from 1 to
    // `wines`, quantities from 1 to 12.
    const QDate start(1990, 1, 1);
    for (int key = 1; key <= count; ++key) {
        q.addBindValue(key);
        q.addBindValue(1 + gen.bounded(wines));
        q.addBindValue(start.addDays(gen.bounded(12000)));
        q.addBindValue(1 + gen.bounded(12));
        // Realistic mode gives every movement a long comment; otherwise every fourth key gets a
        // short one and the rest NULL.
        if (realistic)
            q.addBindValue(QStringLiteral("Movement %1: case opened for the tasting club, two bottles for the "
                                          "cellar book")
                               .arg(key));
        else
            q.addBindValue(key % 4 == 0 ? QVariant(QStringLiteral("Movement %1").arg(key)) : QVariant());
        // Price 9.50 to 159.49 and supplier 1 to `suppliers`; the SQL must then have seven
        // placeholders instead of five.
        if (suppliers > 0) {
            q.addBindValue(9.5 + gen.bounded(15000) / 100.0);
            q.addBindValue(1 + gen.bounded(suppliers));
        }
        if (!q.exec())
            return q.lastError().text();
    }
    return {};
}

constexpr int kSuppliers = 40;
constexpr int kPlaces = 6;
// Six rooms of eight racks give 48 rack numbers, the range the stock slots draw from.
constexpr int kColumnsPerPlace = 8;

// Suppliers, places with their columns, and two slots a wine.
QString insertCollectorData(Database& d, int wines, QRandomGenerator& gen)
{
    QSqlQuery q(d.db);
    if (!q.prepare(QStringLiteral("INSERT INTO ADRESSES (ADR_IDX, ADR_NOM, ADR_SOCIETE, ADR_NOM_COMPLET, ADR_VILLE, "
                                  "ADR_MAIL) VALUES (?, ?, ?, ?, ?, ?)")))
        return q.lastError().text();
    for (int key = 1; key <= kSuppliers; ++key) {
        for (const QVariant& v : QVariantList{
                 key, QStringLiteral("Merchant %1").arg(key), QStringLiteral("Caves et Domaines n°%1").arg(key),
                 QStringLiteral("Caves et Domaines n°%1 – Merchant %1").arg(key), QStringLiteral("Bordeaux"),
                 QStringLiteral("orders.merchant%1@caves-et-domaines.example").arg(key)})
            q.addBindValue(v);
        if (!q.exec())
            return q.lastError().text();
    }
    if (!q.prepare(QStringLiteral("INSERT INTO EMPLACEMENT (EMP_IDX, EMP_NOM) VALUES (?, ?)")))
        return q.lastError().text();
    for (int key = 1; key <= kPlaces; ++key) {
        q.addBindValue(key);
        q.addBindValue(QStringLiteral("Cellar room %1").arg(key));
        if (!q.exec())
            return q.lastError().text();
    }
    if (!q.prepare(QStringLiteral(
            "INSERT INTO COLONNES (COL_NUM, COL_CODE_EMPLACEMENT, COL_NOM, COL_POSITION) VALUES (?, ?, ?, ?)")))
        return q.lastError().text();
    for (int key = 1; key <= kPlaces * kColumnsPerPlace; ++key) {
        // Rack key to room and position: keys 1 to 8 fall in room 1, key 9 is room 2 at position
        // 1, key 48 is room 6 at position 8.
        for (const QVariant& v : QVariantList{key, 1 + (key - 1) / kColumnsPerPlace, QStringLiteral("Rack %1").arg(key),
                                              1 + (key - 1) % kColumnsPerPlace})
            q.addBindValue(v);
        if (!q.exec())
            return q.lastError().text();
    }
    if (!q.prepare(QStringLiteral(
            "INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) VALUES (?, ?, ?, ?)")))
        return q.lastError().text();
    // Two random slots per wine: any of the 48 racks, x 1 to 20, y 1 to 12. Nothing keeps the two
    // slots of a wine, or of two wines, apart.
    for (int wine = 1; wine <= wines; ++wine) {
        for (int slot = 0; slot < 2; ++slot) {
            for (const QVariant& v : QVariantList{wine, 1 + gen.bounded(kPlaces * kColumnsPerPlace),
                                                  1 + gen.bounded(20), 1 + gen.bounded(12)})
                q.addBindValue(v);
            if (!q.exec())
                return q.lastError().text();
        }
    }
    return {};
}

QString fill(Database& d, const CellarSize& size)
{
    // Fixed seed, and the draws happen in this call order, so the same sizes always give the same
    // cellar. Reordering the steps or adding a draw changes every later value.
    QRandomGenerator gen(20080222);
    // All inserts form one transaction, so an error leaves the copied model without generated
    // rows.
    d.db.transaction();
    QString error = insertWines(d, size, gen);
    if (error.isEmpty() && size.realistic)
        error = insertCollectorData(d, size.wines, gen);
    // Realistic purchases carry a price and one of the kSuppliers suppliers inserted above.
    if (error.isEmpty())
        error = insertMovements(d,
                                size.realistic
                                    ? QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, "
                                                     "ENT_COMMENTAIRE, ENT_PRIX_ACHAT, ENT_CODE_FOURNISSEUR) "
                                                     "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                    : QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, "
                                                     "ENT_COMMENTAIRE) VALUES (?, ?, ?, ?, ?)"),
                                size.purchases, size.wines, gen, size.realistic, size.realistic ? kSuppliers : 0);
    if (error.isEmpty())
        error = insertMovements(d,
                                QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE, "
                                               "SOR_COMMENTAIRE) VALUES (?, ?, ?, ?, ?)"),
                                size.exits, size.wines, gen, size.realistic);
    if (!error.isEmpty()) {
        d.db.rollback();
        return error;
    }
    // A failed commit returns the driver's error text even though every insert succeeded.
    return d.db.commit() ? QString() : d.db.lastError().text();
}

} // namespace

QString ensureGeneratedCellar(const QString& modelPath, const QString& target, const CellarSize& size)
{
    // The model's time stamp is kept beside the cellar (attaching a database
    // touches the file's own), so a rebuilt model gives a rebuilt cellar.
    const QString stampPath = target + QStringLiteral(".model");
    const QByteArray stamp = QByteArray::number(QFileInfo(modelPath).lastModified().toMSecsSinceEpoch());
    QFile stampFile(stampPath);
    // Reuse needs a readable stamp file equal to the model's time, an existing cellar, and row
    // counts matching `size`.
    const bool sameModel = stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp;
    stampFile.close();
    if (sameModel && QFile::exists(target)) {
        // Scoped to this block so its connection is gone before the one made further down reuses
        // the same name.
        Database d(target);
        if (d.db.isOpen() && d.count(QStringLiteral("VINS")) == size.wines &&
            d.count(QStringLiteral("ENTREES")) == size.purchases && d.count(QStringLiteral("SORTIES")) == size.exits)
            return {};
    }
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(modelPath, target))
        return QStringLiteral("cannot copy ") + modelPath;
    // Owner read and write, so the copy can be filled even when the model file is read-only.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database d(target);
    if (!d.db.isOpen())
        return d.db.lastError().text();
    const QString error = fill(d, size);
    if (!error.isEmpty()) {
        // A cellar left half-filled is deleted and no stamp is written, so the next run rebuilds
        // it.
        QFile::remove(target);
        return error;
    }
    // The stamp is written only after a successful fill; if writing it fails, the cellar stays but
    // no matching stamp exists, so the next run rebuilds.
    if (!stampFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || stampFile.write(stamp) != stamp.size())
        return QStringLiteral("cannot write ") + stampPath;
    return {};
}

} // namespace cave::bench
