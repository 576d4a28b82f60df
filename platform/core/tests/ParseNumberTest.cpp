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

TEST(ParseNumber, TypedNumbersReadTheSameInEveryLocale)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0,375", 0.375},
        {"0.375", 0.375},
        {"1 500", 1500.0},
        {"1\u202f500,25", 1500.25},
        {" -2,5 ", -2.5},
        {",5", 0.5},
        {"12", 12.0},
        {"1,500", 1.5},
        {"1.500,5", std::nullopt},
        {"1 50", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {"12 L", std::nullopt},
        {"0,37,5", std::nullopt},
    };
    for (const char* locale : {"C", "en_US", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.text);
            EXPECT_EQ(cave::parseTypedNumber(QString::fromUtf8(c.text)), c.expected);
        }
    }
    QLocale::setDefault(QLocale::c());
}
