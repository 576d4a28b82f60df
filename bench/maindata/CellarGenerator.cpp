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

const QString kConnection = QStringLiteral("cellar_generator");

struct Database {
    explicit Database(const QString& path)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConnection);
        db.setDatabaseName(path);
        db.setUserName(QString::fromLatin1(kDefaultDatabaseUser));
        db.setPassword(QString::fromLatin1(kDefaultDatabasePassword));
        db.open();
    }
    ~Database()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
    }
    int count(const QString& table)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next() ? q.value(0).toInt() : -1;
    }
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
    return keys.empty() ? QVariant() : QVariant(keys[gen.bounded(int(keys.size()))]);
}

QString insertWines(Database& d, int count, QRandomGenerator& gen)
{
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
            "VIN_TAUX_ALCOOL, VIN_ETIQUETTE, VIN_REMARQUE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return q.lastError().text();
    for (int key = 1; key <= count; ++key) {
        const int vintage = 1985 + gen.bounded(35);
        const int drinkFrom = gen.bounded(5) == 0 ? 0 : vintage + 2 + gen.bounded(4);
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
            QStringLiteral("labels/%1.jpg").arg(key),
            key % 3 == 0 ? QVariant(QStringLiteral("Tasted in %1: firm tannins, long finish.").arg(vintage + 4))
                         : QVariant()};
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            return q.lastError().text();
    }
    return {};
}

QString insertMovements(Database& d, const QString& sql, int count, int wines, QRandomGenerator& gen)
{
    QSqlQuery q(d.db);
    if (!q.prepare(sql))
        return q.lastError().text();
    const QDate start(1990, 1, 1);
    for (int key = 1; key <= count; ++key) {
        q.addBindValue(key);
        q.addBindValue(1 + gen.bounded(wines));
        q.addBindValue(start.addDays(gen.bounded(12000)));
        q.addBindValue(1 + gen.bounded(12));
        q.addBindValue(key % 4 == 0 ? QVariant(QStringLiteral("Movement %1").arg(key)) : QVariant());
        if (!q.exec())
            return q.lastError().text();
    }
    return {};
}

QString fill(Database& d, const CellarSize& size)
{
    QRandomGenerator gen(20080222);
    d.db.transaction();
    QString error = insertWines(d, size.wines, gen);
    if (error.isEmpty())
        error = insertMovements(d,
                                QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, "
                                               "ENT_COMMENTAIRE) VALUES (?, ?, ?, ?, ?)"),
                                size.purchases, size.wines, gen);
    if (error.isEmpty())
        error = insertMovements(d,
                                QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE, "
                                               "SOR_COMMENTAIRE) VALUES (?, ?, ?, ?, ?)"),
                                size.exits, size.wines, gen);
    if (!error.isEmpty()) {
        d.db.rollback();
        return error;
    }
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
    const bool sameModel = stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp;
    stampFile.close();
    if (sameModel && QFile::exists(target)) {
        Database d(target);
        if (d.db.isOpen() && d.count(QStringLiteral("VINS")) == size.wines &&
            d.count(QStringLiteral("ENTREES")) == size.purchases && d.count(QStringLiteral("SORTIES")) == size.exits)
            return {};
    }
    QFile::remove(target);
    if (!QFile::copy(modelPath, target))
        return QStringLiteral("cannot copy ") + modelPath;
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database d(target);
    if (!d.db.isOpen())
        return d.db.lastError().text();
    const QString error = fill(d, size);
    if (!error.isEmpty()) {
        QFile::remove(target);
        return error;
    }
    if (!stampFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || stampFile.write(stamp) != stamp.size())
        return QStringLiteral("cannot write ") + stampPath;
    return {};
}

} // namespace cave::bench
