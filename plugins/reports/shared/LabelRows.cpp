/*
 * Builds the rows of the label reports. loadLabelRows queries V_CAVE under the call's condition
 * into `Cave`, can expand each wine into one row per bottle, and then disconnects.
 * registerLabelBarCode later reads VIN_IDX of Cave's current row for each printed bar code.
 */
#include "LabelRows.h"

#include "DM_Report.h"
#include "MemData.h"
#include "ReportParams.h"

namespace cave::reports {

bool printsOneLabelPerBottle(const QString& free)
{
    // Blanks around the word are ignored, but the case must match.
    return free.trimmed() == QLatin1String("ALL");
}

void repeatRowsPerBottle(memdata::MemData& table)
{
    const int stock = table.fieldIndex(QStringLiteral("VIN_QTE"));
    std::vector<std::vector<QVariant>> rows;
    for (int row = 0; row < table.recordCount(); ++row) {
        // Without a VIN_QTE column, every wine keeps one row. A stock of 3 gives three copies, and
        // a stock of 0 or less gives none.
        const int copies = stock < 0 ? 1 : table.rowValue(row, stock).toInt();
        std::vector<QVariant> values;
        for (int f = 0; f < table.fieldCount(); ++f)
            values.push_back(table.rowValue(row, f));
        for (int i = 0; i < copies; ++i)
            rows.push_back(values);
    }
    // The table is rebuilt from the buffered copies: it is closed and reopened, the rows are
    // appended, the load is ended, and the cursor goes back to the first row.
    table.close();
    table.open();
    for (auto& values : rows)
        table.appendLoaded(std::move(values));
    table.endLoad();
    table.first();
}

QString labelBarCodeText(const QVariant& key)
{
    return key.toString().trimmed().rightJustified(6, QLatin1Char('0'));
}

void loadLabelRows(TDM_Report& dm)
{
    const TReportParams& p = reportParams();
    dm.loadQuery(QStringLiteral("Cave"), QStringLiteral("SELECT * FROM V_CAVE\n") + whereLine(p.Where));
    if (printsOneLabelPerBottle(p.Free))
        repeatRowsPerBottle(dm.table(QStringLiteral("Cave")));
    // The disconnect comes after the optional expansion, which works only on the loaded `Cave`
    // table.
    dm.DisconnectReportDatabase();
}

void registerLabelBarCode(TDM_Report& dm)
{
    dm.qlReportbase().handlers().add(QStringLiteral("qlBarCode1Print"), [&dm](report::ReportEvent& e) {
        auto& barCode = static_cast<report::TqlCustomBarCode&>(e.sender);
        barCode.SetData(labelBarCodeText(dm.table(QStringLiteral("Cave")).value(QStringLiteral("VIN_IDX"))));
    });
}

} // namespace cave::reports
