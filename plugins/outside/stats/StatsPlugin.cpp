// Outside plug-in "stats": a few counts of the cellar. No answer.
#include "DllCommon.h"
#include "InfoWindow.h"
#include "OutsideData.h"
#include "OutsideText.h"
#include "SqlRun.h"

using namespace cave;

namespace {

// The label key in TF_Stats, its English fallback, and the query whose single number is shown.
struct Count {
    const char* key;
    const char* fallback;
    const char* sql;
};

// Each entry becomes one table row, in this order. Every query must answer one integer in its
// first column.
const Count kCounts[] = {
    {"Wines", "Wines", "SELECT COUNT(*) FROM VINS WHERE VIN_IDX > 0"},
    {"Bottles", "Bottles in stock", "SELECT COALESCE(SUM(VIN_QTE), 0) FROM VINS WHERE VIN_IDX > 0"},
    {"Entries", "Purchases", "SELECT COUNT(*) FROM ENTREES"},
    {"Exits", "Exits", "SELECT COUNT(*) FROM SORTIES"},
    {"Places", "Occupied slots", "SELECT COUNT(*) FROM STOCK_VIN WHERE SV_CODE_VIN > 0"},
};

void showCounts(QWidget* owner)
{
    const QString section = QStringLiteral("TF_Stats");
    outside::InfoWindow window(
        owner, outside::formText(section, QStringLiteral("FormTitle"), QStringLiteral("Statistics")), QString());
    QList<QStringList> rows;
    for (const Count& c : kCounts) {
        // Each count runs on its own. A failed query shows its error text in the value cell
        // instead of a number, and the other counts still run.
        const auto n = outside::scalarInt(outside::moduleDatabase(), QLatin1String(c.sql), {});
        rows.append({outside::formText(section, QLatin1String(c.key), QLatin1String(c.fallback)),
                     n ? QString::number(n.value()) : n.error()});
    }
    // Two empty headers give a label column and a value column.
    window.setRows({QString(), QString()}, rows);
    window.exec();
}

} // namespace

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    // The counts window runs modally inside the callback, which then returns std::nullopt.
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     showCounts(call.ownerWindow);
                                     return std::nullopt;
                                 });
}
