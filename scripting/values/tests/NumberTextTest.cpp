// Float and currency texts, number parsing and format patterns under fixed settings.
#include "qsCurrency.h"
#include "qsDecimal.h"
#include "qsFormatSettings.h"
#include "qsNumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cave::qs;

namespace {

// Default settings. The cases read "." as the decimal separator and "," as the thousands
// separator.
FormatSettings us()
{
    return FormatSettings();
}

FormatSettings french()
{
    FormatSettings s;
    s.decimalSeparator = ",";
    s.thousandSeparator = " ";
    return s;
}

struct FloatTextCase {
    long double value;
    int precision;
    const char* text;
};

} // namespace

TEST(FloatText, GeneralFormat)
{
    // The precision counts significant digits. The E form is used for exponents below -5, or at or
    // above the precision: with 15 digits, 1e14 prints in full but 1e15 is "1E15".
    const FloatTextCase cases[] = {
        {0, 15, "0"},
        {3.5L, 15, "3.5"},
        {-2.25L, 15, "-2.25"},
        {100, 15, "100"},
        {0.1 + 0.2, 15, "0.3"},
        {1.0L / 3, 15, "0.333333333333333"},
        {1.0L / 3, 18, "0.333333333333333333"},
        {0.1f, 8, "0.1"},
        {0.00001L, 15, "0.00001"},
        {0.000001L, 15, "1E-6"},
        {0.0001L, 15, "0.0001"},
        {1.5e-7L, 15, "1.5E-7"},
        {1e14L, 15, "100000000000000"},
        {1e15L, 15, "1E15"},
        {123456789012345678.0L, 15, "1.23456789012346E17"},
        {2147483648.0L, 18, "2147483648"},
        {-1e300L, 15, "-1E300"},
        {std::numeric_limits<long double>::infinity(), 15, "INF"},
        {-std::numeric_limits<long double>::infinity(), 15, "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), 15, "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floatToText(c.value, c.precision, us()), c.text) << c.text;
    // The general format writes no thousands separator.
    EXPECT_EQ(floatToText(-1234.5L, 15, french()), "-1234,5");
}

TEST(FloatText, CurrencyShowsItsAmount)
{
    // A currency is its amount times 10 000: 12346 shows as 1.2346.
    EXPECT_EQ(currencyToText(12346, us()), "1.2346");
    EXPECT_EQ(currencyToText(-50000, us()), "-5");
    EXPECT_EQ(currencyToText(std::numeric_limits<int64_t>::min(), us()),
              "-922337203685477.581"); // 18 significant digits
    EXPECT_EQ(currencyToText(0, us()), "0");
}

TEST(CurrencyConversion, RoundsHalvesToEvenAndRefusesOverflow)
{
    // The float is scaled by 10 000 and rounded half to even: 1.23456 becomes 12345.6, which
    // rounds to 12346.
    EXPECT_EQ(currencyFromFloat(1.23456L), 12346);
    EXPECT_EQ(currencyFromFloat(0.00005L), 0);   // 0.5 -> 0
    EXPECT_EQ(currencyFromFloat(0.00015L), 2);   // 1.5 -> 2
    EXPECT_EQ(currencyFromFloat(-0.00025L), -2); // -2.5 -> -2
    EXPECT_EQ(currencyFromFloat(-2.5L / 10000), -2);
    // 1e15 times 10 000 is 1e19, above the int64 maximum of about 9.22e18, so it is refused.
    EXPECT_FALSE(currencyFromFloat(1e15L));
    EXPECT_FALSE(currencyFromFloat(std::nanl("")));
    EXPECT_FALSE(currencyFromFloat(std::numeric_limits<long double>::infinity()));
    // Exactly the int64 minimum is still accepted.
    EXPECT_EQ(currencyFromFloat(-922337203685477.5808L), std::numeric_limits<int64_t>::min());
}

TEST(IntegerConversion, TruncatesAndKeepsLow32Bits)
{
    // Truncation is toward zero. low32 keeps the low 32 bits: 4294967297 is 2^32+1, which gives 1,
    // and 2^31 gives the int32 minimum.
    EXPECT_EQ(truncToInt64(-2.7L), -2);
    EXPECT_EQ(low32(*truncToInt64(4294967297.5L)), 1);
    EXPECT_EQ(low32(*truncToInt64(2147483648.0L)), std::numeric_limits<int32_t>::min());
    // 9.3e18 exceeds the int64 maximum.
    EXPECT_FALSE(truncToInt64(9.3e18L));
    EXPECT_FALSE(truncToInt64(std::nanl("")));
    EXPECT_EQ(truncToInt64(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
}

TEST(NumberParsing, FloatsFollowTheDecimalSeparator)
{
    // Blanks around the number are allowed. Only the settings' decimal separator is read, and hex
    // or an overflowing exponent is refused.
    EXPECT_EQ(textToFloat("  3.25 ", us()), 3.25L);
    EXPECT_EQ(textToFloat("-1.5E-3", us()), -0.0015L);
    EXPECT_EQ(textToFloat("+12", us()), 12);
    EXPECT_EQ(textToFloat(".5", us()), 0.5L);
    EXPECT_EQ(textToFloat("3,25", french()), 3.25L);
    for (const char* bad : {"", "abc", "3,25", "1e", "1.2.3", "- 1", "1e99999", "0x10"})
        EXPECT_FALSE(textToFloat(bad, us())) << bad;
    EXPECT_FALSE(textToFloat("3.25", french()));
}

TEST(NumberParsing, IntegersIn32Bits)
{
    EXPECT_EQ(textToInteger("42"), 42);
    EXPECT_EQ(textToInteger("  -2147483648"), std::numeric_limits<int32_t>::min());
    // "$" or "0x" marks hex. "$FFFFFFFF" wraps to -1, while decimal 2147483648 is refused. Leading
    // blanks pass but a trailing blank does not.
    EXPECT_EQ(textToInteger("$FF"), 255);
    EXPECT_EQ(textToInteger("0x7fffffff"), 2147483647);
    EXPECT_EQ(textToInteger("$FFFFFFFF"), -1);
    for (const char* bad : {"", "2147483648", "-2147483649", "12a", "1.0", "abc", "$", "42 ", "--1"})
        EXPECT_FALSE(textToInteger(bad)) << bad;
}

TEST(FormatFloat, Patterns)
{
    struct Case {
        const char* pattern;
        long double value;
        const char* text;
    };
    // "0" rounds halves away from zero (2.5 gives 3), unlike currencyFromFloat. Sections are
    // positive;negative;zero. The zero section is used when the value rounds to zero at the first
    // section's digits (0.001 gives "zero"). -0.01 under "0.0" prints with no sign.
    const Case cases[] = {
        {"0", 2.5L, "3"},
        {"0", -2.5L, "-3"},
        {"0.00", 3.14159L, "3.14"},
        {"0.00", 0.005L, "0.01"},
        {"#.##", 0.5L, ".5"},
        {"#.##", 1, "1"},
        {"0.0#", 1.5L, "1.5"},
        {"0.0#", 1.257L, "1.26"},
        {"#,##0.00", 1234567.891L, "1,234,567.89"},
        {"#,##0", 999, "999"},
        {"#,##0", -1000, "-1,000"},
        {"000", 7, "007"},
        {"##", 12345, "12345"},
        {"$#,##0.00", -5, "-$5.00"},
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;(0.00);'zero'", 0.001L, "zero"},
        {"0.00;;'zero'", 0, "zero"},
        {"0.0", -0.01L, "0.0"},
        {"0.00E+00", 1234.5L, "1.23E+03"},
        {"0.00E-00", 0.000123L, "1.23E-04"},
        {"0.0e+0", 0, "0.0e+0"},
        {"\"x\"0'y'", 5, "x5y"},
        {"", 1.5L, "1.5"},
        {"0", 1e30L, "1E30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.pattern, c.value, us()), c.text) << c.pattern;
    EXPECT_EQ(formatFloat("#,##0.00", 1234.5L, french()), "1 234,50");
    EXPECT_EQ(formatFloat("0", std::numeric_limits<long double>::infinity(), us()), "INF");
}

TEST(FormatFloat, CurrencyUsesItsExactDigits)
{
    // 123456789 scaled is 12345.6789, which gives 12,345.68. The int64 maximum keeps all its
    // digits, and -0.0005 rounds to an unsigned "0.00".
    EXPECT_EQ(formatCurrency("#,##0.00", 123456789, us()), "12,345.68");
    EXPECT_EQ(formatCurrency("0.0000", std::numeric_limits<int64_t>::max(), us()), "922337203685477.5807");
    EXPECT_EQ(formatCurrency("0.00", -5, us()), "0.00");
}
