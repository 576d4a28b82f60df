/*
 * Builds the SELECT of the purchase, pre-order and exit logs from a LogSource and the chosen
 * options. It also registers the detail band's handler, which shows or hides the cuvée line and
 * resizes the band to match.
 */
#include "LogReport.h"

#include "DM_Report.h"
#include "SqlLiteral.h"

namespace cave::reports {

namespace {

// These are layout units: the cuvée text's top when shown and when hidden, then the band's height
// with and without the cuvée line.
constexpr double kCuveeTop = 6.615;
constexpr double kCuveeHiddenTop = 1;
constexpr double kBandWithCuvee = 11.906;
constexpr double kBandWithoutCuvee = 6.085;

} // namespace

QString logSql(const LogSource& source, const LogOptions& options, const QDate& today)
{
    QStringList parts;
    if (source.future) {
        // A future source ignores the chosen range and keeps only lines dated strictly after
        // today, such as a purchase dated tomorrow.
        parts << source.dateField + QStringLiteral(" > ") + sql::dateLiteral(today);
    } else {
        if (options.start.isValid())
            parts << source.dateField + QStringLiteral(" >= ") + sql::dateLiteral(options.start);
        if (options.end.isValid())
            parts << source.dateField + QStringLiteral(" <= ") + sql::dateLiteral(options.end);
    }
    if (options.supplier > 0)
        parts << QStringLiteral("ADR_IDX = ") + sql::literal(options.supplier, sql::ValueKind::Integer);
    QString sql = QStringLiteral("SELECT * FROM ") + source.view + QLatin1Char('\n');
    if (!parts.isEmpty())
        sql += QStringLiteral("WHERE ") + parts.join(QStringLiteral(" AND ")) + QLatin1Char('\n');
    switch (options.order) {
    case 1:
        sql += QStringLiteral("ORDER BY ") + source.dateField + QStringLiteral(" DESC");
        break;
    case 2:
        sql += QStringLiteral("ORDER BY ") + source.dateField + QStringLiteral(" ASC");
        break;
    case 3:
        sql += QStringLiteral("ORDER BY PAY_NOM, REG_NOM, APP_NOM_APPELLATION, VIN_IDX");
        break;
    default:
        break;
    }
    // Trimming drops the trailing newline when no ORDER BY follows, as with order 0.
    return sql.trimmed();
}

void registerCuveeLine(TDM_Report& dm)
{
    dm.qlReportbase().handlers().add(QStringLiteral("CuveeLineBeforePrint"), [&dm](report::ReportEvent& e) {
        auto* cuvee = dm.qlReportbase().find<report::TqlPrintable>(QStringLiteral("TxtCuvee"));
        const bool shown =
            !dm.table(QStringLiteral("Cave")).value(QStringLiteral("VIN_CUVEE")).toString().trimmed().isEmpty();
        // A layout without TxtCuvee still gets its band resized below.
        if (cuvee) {
            cuvee->SetVisible(shown);
            cuvee->SetTop(shown ? kCuveeTop : kCuveeHiddenTop);
        }
        if (auto* band = dynamic_cast<report::TqlBand*>(&e.sender))
            band->SetHeight(shown ? kBandWithCuvee : kBandWithoutCuvee);
    });
}

} // namespace cave::reports
