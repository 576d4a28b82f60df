/*
 * Runs the summary's queries through the data module m_dm and fills the MemData tables the summary
 * reads: the oldest wines, the wines to drink, monthly purchases and consumption, and chart
 * totals. GetValeur and capacity return a Result: a failed query or a thrown exception becomes a
 * failure, and a null value becomes an empty string. The load methods catch nothing, so any
 * exception from LoadTable reaches their caller.
 */
#include "DM_Recap.h"

#include "DM_Objet.h"
#include "NameCollation.h"
#include "RecapRules.h"

namespace cave::recap {

Result<QString> TDM_Recap::GetValeur(const QString& sql)
{
    const Result<QVariant> v = m_dm.scalarValue(sql);
    if (!v)
        return Result<QString>::failure(v.error());
    return Result<QString>::success(v.value().isNull() ? QString() : v.value().toString().trimmed());
}

Result<int> TDM_Recap::capacity()
{
    memdata::MemData racks;
    try {
        m_dm.LoadTable(QStringLiteral("SELECT STOCK_X, STOCK_Y, COL_FORMAT FROM STOCK "
                                      "INNER JOIN COLONNES ON STOCK.STOCK_COLONNE = COLONNES.COL_NUM"),
                       racks);
    } catch (const std::exception& e) {
        return Result<int>::failure(QString::fromUtf8(e.what()));
    }
    int places = 0;
    // The columns of each stock row are read by position: 0 and 1 are X and Y, 2 is the rack
    // format. rackPlaces turns these into a count of places, and the counts are added up.
    for (int r = 0; r < racks.recordCount(); ++r)
        places += rackPlaces(racks.rowValue(r, 2).toString().trimmed(), racks.rowValue(r, 0).toInt(),
                             racks.rowValue(r, 1).toInt());
    return Result<int>::success(places);
}

void TDM_Recap::loadOldestWines()
{
    // Keeps only the wines in stock whose vintage is the earliest among wines in stock. The
    // subquery also ignores wines with a quantity of 0, so an empty old vintage does not hide the
    // others.
    m_dm.LoadTable(QStringLiteral("SELECT DISTINCT VIN_DOMAINE_CHATEAU, VIN_MILLESIME, VIN_QTE, VIN_VALEUR_ACTUELLE "
                                  "FROM VINS"),
                   MD_VieuxVins, false, QStringLiteral("VIN_DOMAINE_CHATEAU"),
                   QStringLiteral("(VIN_MILLESIME = (SELECT MIN(VIN_MILLESIME) FROM VINS WHERE VIN_QTE > 0)) "
                                  "AND (VIN_QTE > 0)"));
}

void TDM_Recap::loadWinesToDrink(int year)
{
    // The end of the drinking window last (not shown), so that the names
    // within a year come in the language's order.
    m_dm.LoadTable(
        QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_MILLESIME, VIN_QTE, VIN_VALEUR_ACTUELLE, VIN_BOIRE_FIN "
                       "FROM V_CAVE"),
        MD_ABoire, false, QStringLiteral("VIN_BOIRE_FIN, VIN_DOMAINE_CHATEAU"),
        QStringLiteral("(VIN_QTE > 0) AND ((VIN_BOIRE_DEBUT <= ?) OR (VIN_BOIRE_FIN <= ?))"), {year, year});
}

void TDM_Recap::loadMonthly(const QDate& from, const QDate& to)
{
    const struct {
        memdata::MemData* table;
        const char* from;
        const char* date;
        const char* quantity;
    } queries[] = {{&MD_Achats, "ENTREES", "ENT_DATE", "ENT_QTE"}, {&MD_Consos, "SORTIES", "SOR_DATE", "SOR_QTE"}};
    for (const auto& q : queries) {
        const QString date = QLatin1String(q.date);
        // "IS NOT NULL" opens the filter, so that each optional bound can be added with AND. An
        // invalid date leaves that side open: with both invalid, every dated row is counted.
        QString where = date + QStringLiteral(" IS NOT NULL");
        QVariantList values;
        if (from.isValid()) {
            where += QStringLiteral(" AND ") + date + QStringLiteral(" >= ?");
            values << from;
        }
        if (to.isValid()) {
            where += QStringLiteral(" AND ") + date + QStringLiteral(" <= ?");
            values << to;
        }
        const QString select =
            QStringLiteral("SELECT EXTRACT(YEAR FROM %1) AS ANNEE, EXTRACT(MONTH FROM %1) AS MOIS, SUM(%2) AS NB "
                           "FROM %3 WHERE %4 GROUP BY EXTRACT(YEAR FROM %1), EXTRACT(MONTH FROM %1)")
                .arg(date, QLatin1String(q.quantity), QLatin1String(q.from), where);
        // "1, 2" orders by the first two columns by position, so by year and then by month.
        m_dm.LoadTable(select, *q.table, false, QStringLiteral("1, 2"), QString(), values);
    }
}

void TDM_Recap::loadChart(ChartColumn column, bool largestFirst, bool byCount)
{
    const QString name = column == ChartColumn::DrinkType     ? QStringLiteral("TAL_TYPE")
                         : column == ChartColumn::Appellation ? QStringLiteral("APP_NOM_APPELLATION")
                                                              : QStringLiteral("VIN_MILLESIME");
    // Without byCount the rows are ordered by the grouped column itself. Names are then sorted
    // again below, while years keep this numeric order.
    const QString order = !byCount       ? name
                          : largestFirst ? QStringLiteral("SUM(VIN_QTE) DESC")
                                         : QStringLiteral("SUM(VIN_QTE)");
    m_dm.LoadTable(QStringLiteral("SELECT %1 AS LIBELLE, SUM(VIN_QTE) AS SOMME FROM V_IMP_CAVE1 WHERE VIN_QTE > 0 "
                                  "GROUP BY %1")
                       .arg(name),
                   MD_Cave, false, order);
    // Names in the language's order (the engine compares their bytes); years stay numbers.
    if (!byCount)
        sortByName(MD_Cave, QStringLiteral("LIBELLE"));
}

} // namespace cave::recap
