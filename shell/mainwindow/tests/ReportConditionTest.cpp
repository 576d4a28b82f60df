// The condition of a report for a set of wine keys.
#include "GridConditions.h"

#include <gtest/gtest.h>

namespace {

// Adds the WHERE prefix so that each expected string reads as a whole clause.
QString keyCondition(const QVariantList& keys)
{
    return QStringLiteral("WHERE ") + cave::shell::keyListCondition(keys);
}

} // namespace

// Only numeric keys are kept. Display text, text built like an injection and an empty string are
// all dropped, and a list left empty becomes (1 = 0). Keys 1 to 1501 are split into a list of 1500
// and a list holding 1501, joined by OR inside parentheses.
TEST(ReportCondition, KeysBecomeValidInListsOfAtMost1500)
{
    struct Case {
        const char* name;
        QVariantList keys;
        const char* expected;
    };
    QVariantList many;
    for (int k = 1; k <= 1501; ++k)
        many << k;
    const Case cases[] = {
        {"no key matches nothing", {}, "WHERE (1 = 0)"},
        {"one key", {42}, "WHERE VIN_IDX IN (42)"},
        {"three keys", {3, 1, 2}, "WHERE VIN_IDX IN (3,1,2)"},
        {"display text is left out",
         {QStringLiteral("7"), QStringLiteral("Rouge') OR 1=1 --"), QString()},
         "WHERE VIN_IDX IN (7)"},
        {"only text matches nothing", {QStringLiteral("Bordeaux")}, "WHERE (1 = 0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyCondition(c.keys), QLatin1String(c.expected)) << c.name;
    const QString chunked = keyCondition(many);
    EXPECT_TRUE(chunked.startsWith(QLatin1String("WHERE (VIN_IDX IN (1,2,"))) << chunked.left(40).toStdString();
    EXPECT_TRUE(chunked.endsWith(QLatin1String(",1500) OR VIN_IDX IN (1501))"))) << chunked.right(40).toStdString();
}
