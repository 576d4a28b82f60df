// A pure rule of the main window: the grid's condition built from the
// filter actions.
#include "GridConditions.h"

#include <gtest/gtest.h>

namespace cave::shell {
namespace {

// The four flags are, in order, stock, alert, pre-ordered and to drink. The date 2026-03-04 is
// written month first as '03/04/2026', and its year, 2026, bounds the drinking window. The
// delivered part comes last after stock and alert. Pre-ordered replaces the delivered part
// entirely. To drink follows the delivered part.
TEST(GridCondition, JoinsTheFilterActionsInTheirOrder)
{
    const QDate today(2026, 3, 4);
    const QString delivered = QStringLiteral(
        "( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES GROUP BY ENT_CODE_VIN HAVING MIN(ENT_DATE) <= "
        "'03/04/2026')) OR (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE IS NULL)))");
    const QString stock = QStringLiteral("(VIN_QTE > 0)");
    const QString alert = QStringLiteral("( (VIN_ALERTER_SEUIL = 1) AND (VIN_SEUIL_ALERTE >= VIN_QTE) )");
    const QString and_ = QStringLiteral(" AND ");

    EXPECT_EQ(gridCondition({}, today), delivered);
    EXPECT_EQ(gridCondition({true, true, false, false}, today), stock + and_ + alert + and_ + delivered);
    EXPECT_EQ(
        gridCondition({false, false, true, false}, today),
        QStringLiteral("( (VIN_IDX IN (SELECT DISTINCT ENT_CODE_VIN FROM ENTREES WHERE ENT_DATE >='03/04/2026')))"));
    EXPECT_EQ(gridCondition({false, false, false, true}, today),
              delivered + and_ +
                  QStringLiteral("( ( (VIN_QTE > 0) AND (VIN_BOIRE_DEBUT <= 2026)  AND ( 2026 <= VIN_BOIRE_FIN) ) )"));
}

} // namespace
} // namespace cave::shell
