#include "ParseNumber.h"

#include <gtest/gtest.h>

using cave::parseNumber;

TEST(ParseNumber, ReadsDotAndLocaleFormsAndRefusesTheRest)
{
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* text;
        QLocale locale;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12.5", fr, 12.5},          {" 12,5 ", fr, 12.5},
        {"12,5", en, 12.5}, // a lone comma is a decimal separator
        {"1,234.5", en, 1234.5},     {"-3", fr, -3.0},
        {"28,125", fr, 28.125}, // never the C locale's thousands
        {"1 234,5", fr, 1234.5},     {"1,234.5", fr, std::nullopt},
        {"", fr, std::nullopt},      {"  ", en, std::nullopt},
        {"abc", en, std::nullopt},   {"12,5,6", fr, std::nullopt},
        {"1.2.3", en, std::nullopt}, {"12 bottles", en, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), c.locale), c.expected);
    }
}
