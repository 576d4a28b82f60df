// The wine grid's columns: how their values read on screen and in exports.
#include "WineGridColumns.h"

#include "ValueFormat.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace cave::shell {
namespace {

const ui::GridColumn& columnOf(const QList<ui::GridColumn>& columns, const QString& id)
{
    static const ui::GridColumn none;
    for (const ui::GridColumn& c : columns)
        if (c.id() == id)
            return c;
    ADD_FAILURE() << "no column " << id.toStdString();
    return none;
}

// A wine without dates stores 0: its drinking and peak years show empty.
TEST(WineGridColumns, UnknownYearsShowEmptyOnScreenAndInExports)
{
    const QList<ui::GridColumn> columns = wine::columns();
    const QLocale locale(QLocale::French);
    for (const char* field : {"VIN_BOIRE_DEBUT", "VIN_BOIRE_FIN", "VIN_APOGEE_DEBUT", "VIN_APOGEE_FIN"}) {
        SCOPED_TRACE(field);
        const ui::GridColumn& column = columnOf(columns, QLatin1String(field));
        EXPECT_EQ(ui::cellText(column, 0, locale), QString());
        EXPECT_EQ(ui::exportText(column, 0, locale), QString());
        EXPECT_EQ(ui::cellText(column, QVariant(), locale), QString());
        EXPECT_EQ(ui::cellText(column, 2031, locale), QStringLiteral("2031"));
        EXPECT_EQ(ui::exportText(column, 2031, locale), QStringLiteral("2031"));
    }
}

} // namespace
} // namespace cave::shell
