/*
 * Tests the two number readers. parseNumber takes a QLocale and gives an optional double.
 * readTypedNumber takes a program language and gives a state, a value and, when ambiguous, a
 * second reading. The second test changes the process default locale on each pass and expects the
 * same results each time, then restores the C locale.
 */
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
    // A dot is read as decimal in both locales, and a lone comma is decimal even in English.
    // French refuses "1,234.5", and trailing words such as "12 bottles" are refused.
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
        // Comparing optionals directly makes nullopt and a number fail against each other.
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), c.locale), c.expected);
    }
}

TEST(ParseNumber, TypedNumbersReadByTheProgramLanguageWhateverTheProcessLocale)
{
    using S = cave::TypedNumber::State;
    struct Case {
        const char* text;
        S en;
        double enValue; // Number: the value; TwoReadings: the decimal reading
        S fr;
        double frValue;
    };
    // English "28,125" and "1,500" are TwoReadings because three digits follow the comma. "28,12"
    // and "0,375" are plain numbers. Plain, no-break and narrow no-break spaces group in both
    // languages, but "1 50" is refused for its two-digit group. "1,234,567" is a number only in
    // English. Exponents, "inf", "nan" and a space after the sign are refused.
    const Case cases[] = {
        {"28,125", S::TwoReadings, 28.125, S::Number, 28.125},
        {"28,12", S::Number, 28.12, S::Number, 28.12},
        {"28.125", S::Number, 28.125, S::Number, 28.125},
        {"1,500", S::TwoReadings, 1.5, S::Number, 1.5},
        {"0,375", S::Number, 0.375, S::Number, 0.375},
        {"1 500", S::Number, 1500, S::Number, 1500},
        {"1\u00a0500,5", S::Number, 1500.5, S::Number, 1500.5},
        {"1\u202f234\u202f567", S::Number, 1234567, S::Number, 1234567},
        {"1.234,56", S::Number, 1234.56, S::Number, 1234.56},
        {"1,234.56", S::Number, 1234.56, S::Number, 1234.56},
        {"1,234,567", S::Number, 1234567, S::NotANumber, 0},
        {"1.234.567", S::NotANumber, 0, S::NotANumber, 0},
        {"-5", S::Number, -5, S::Number, -5},
        {" +2,5 ", S::Number, 2.5, S::Number, 2.5},
        {",5", S::Number, 0.5, S::Number, 0.5},
        {"99999999999", S::Number, 99999999999.0, S::Number, 99999999999.0},
        {"2.0", S::Number, 2, S::Number, 2},
        {"1 50", S::NotANumber, 0, S::NotANumber, 0},
        {"1e3", S::NotANumber, 0, S::NotANumber, 0},
        {"inf", S::NotANumber, 0, S::NotANumber, 0},
        {"nan", S::NotANumber, 0, S::NotANumber, 0},
        {"abc", S::NotANumber, 0, S::NotANumber, 0},
        {"12 L", S::NotANumber, 0, S::NotANumber, 0},
        {"- 5", S::NotANumber, 0, S::NotANumber, 0},
        {"", S::Blank, 0, S::Blank, 0},
    };
    // Each process locale must give the same results, showing the language alone decides.
    for (const char* locale : {"C", "en_GB", "fr_FR"}) {
        // setDefault is process-wide, hence the reset to C after the loop so later tests start
        // from C.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.text);
            const cave::TypedNumber en = cave::readTypedNumber(QString::fromUtf8(c.text), QLocale::English);
            const cave::TypedNumber fr = cave::readTypedNumber(QString::fromUtf8(c.text), QLocale::French);
            EXPECT_EQ(en.state, c.en);
            EXPECT_EQ(fr.state, c.fr);
            // For TwoReadings the value is the decimal reading. French has no TwoReadings case, so
            // only Number is checked there.
            if (c.en == S::Number || c.en == S::TwoReadings) {
                EXPECT_EQ(en.value, c.enValue);
            }
            if (c.fr == S::Number) {
                EXPECT_EQ(fr.value, c.frValue);
            }
        }
    }
    QLocale::setDefault(QLocale::c());
    // The second reading of English "28,125" takes the comma as grouping.
    EXPECT_EQ(cave::readTypedNumber(QStringLiteral("28,125"), QLocale::English).otherReading, 28125.0);
    // Formatting uses the language's decimal sign: 28.1 becomes "28,1" in French.
    EXPECT_EQ(cave::readingText(28.1, QLocale::French), QStringLiteral("28,1"));
    // No grouping is added, and all four decimals survive.
    EXPECT_EQ(cave::readingText(99999999999.9999, QLocale::English), QStringLiteral("99999999999.9999"));
}
