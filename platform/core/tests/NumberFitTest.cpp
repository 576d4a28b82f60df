/*
 * Tests fitNumber, which reads typed text for a column in a language and gives either a value or a
 * refusal reason, together with decimalsToShow. Each case pins the refusal and the value together.
 * Where a value comes back, its variant type is checked as well, so integer columns must give
 * qlonglong and decimal columns must give double.
 */
#include "NumberFit.h"

#include <gtest/gtest.h>

using namespace cave;

TEST(NumberFit, WholeAndDecimalColumnsTakeWhatFitsAndRefuseTheRest)
{
    const QLocale::Language fr = QLocale::French;
    const QLocale::Language en = QLocale::English;
    const NumberColumn integer = NumberColumn::integer();
    // The argument acts as a floor: with 1500, "2010" fits and "1499" is refused as out of range.
    const NumberColumn year = NumberColumn::integer(1500);
    // Cases show four decimals allowed: "28,1234" fits and "28,12345" is TooManyDecimals.
    // "99999999999.9999" fits and "100000000000" is out of range.
    const NumberColumn money = NumberColumn::numeric(18, 4);
    // Two of five digits are decimals, leaving three whole digits: 999.99 fits and 1000 is
    // refused.
    const NumberColumn alcohol = NumberColumn::numeric(5, 2);
    // Cases show a floor of zero: "0" gives 0.0, while "-5" and "-0,01" are out of range.
    const NumberColumn price = NumberColumn::money();
    using R = NumberRefusal;
    // "2147483648", one past the 32-bit int maximum, is OutOfRange, while "1e308" and "nan" are
    // NotANumber, so exponent forms are not read. In English "1,500" could be 1.5 or 1500 and is
    // refused as TwoReadings; in French the comma is decimal and gives 1.5. Blank text is no
    // refusal and has no value.
    const struct {
        const char* text;
        // A reference to the columns above, which outlive the table.
        const NumberColumn& column;
        QLocale::Language language;
        R refusal;
        QVariant value;
    } cases[] = {
        {"99999999999", integer, en, R::OutOfRange, {}},
        {"1e308", integer, en, R::NotANumber, {}},
        {"2147483648", integer, en, R::OutOfRange, {}},
        {"2147483647", integer, en, R::None, qlonglong(2147483647)},
        {"-2147483648", integer, en, R::None, qlonglong(-2147483648LL)},
        {"-0", integer, en, R::None, qlonglong(0)},
        {"12,5", integer, en, R::NotWhole, {}},
        {"12,5", integer, fr, R::NotWhole, {}},
        {"2010", year, fr, R::None, qlonglong(2010)},
        {"1499", year, fr, R::OutOfRange, {}},
        {"", integer, fr, R::None, {}},
        {"nan", integer, en, R::NotANumber, {}},
        {"abc", money, en, R::NotANumber, {}},
        {"28,1234", money, fr, R::None, 28.1234},
        {"28.1234", money, fr, R::None, 28.1234},
        {"1 234,5", money, fr, R::None, 1234.5},
        {"1,234.50", money, en, R::None, 1234.5},
        {"28,12345", money, fr, R::TooManyDecimals, {}},
        {"1e308", money, en, R::NotANumber, {}},
        {"-5", price, fr, R::OutOfRange, {}},
        {"1,500", money, en, R::TwoReadings, {}},
        {"1,500", money, fr, R::None, 1.5},
        {"-0", money, en, R::None, 0.0},
        {"99999999999.9999", money, en, R::None, 99999999999.9999},
        {"100000000000", money, en, R::OutOfRange, {}},
        {"999.99", alcohol, en, R::None, 999.99},
        {"1000", alcohol, en, R::OutOfRange, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + QLocale::languageToCode(c.language).toStdString());
        const NumberFit fit = fitNumber(QString::fromUtf8(c.text), c.column, c.language);
        // Compared as int so a failure prints the enum's number.
        EXPECT_EQ(int(fit.refusal), int(c.refusal));
        // Refusals and blank text must leave the QVariant invalid.
        EXPECT_EQ(fit.value, c.value);
        if (fit.value.isValid()) {
            EXPECT_EQ(fit.value.metaType(), c.value.metaType());
        }
    }
    // Called without a language. Negative zero must come back as plain 0.0, with its sign bit
    // cleared.
    EXPECT_FALSE(std::signbit(fitNumber(QStringLiteral("-0"), money).value.toDouble()));
    // The ambiguous English "28,125" lists both readings, decimal first, then grouped.
    EXPECT_EQ(fitNumber(QStringLiteral("28,125"), money, en).readings,
              QStringList({QStringLiteral("28.125"), QStringLiteral("28125")}));
}

// Quantities run from 1 to 999999 here: "0" and "1000000" are refused, and French space grouping
// in "999 999" is read.
TEST(NumberFit, PricesAndQuantitiesAreNeverBelowTheirFloor)
{
    EXPECT_EQ(fitNumber(QStringLiteral("0"), NumberColumn::money(), QLocale::English).value, QVariant(0.0));
    EXPECT_EQ(fitNumber(QStringLiteral("-0,01"), NumberColumn::money(), QLocale::French).refusal,
              NumberRefusal::OutOfRange);
    EXPECT_EQ(fitNumber(QStringLiteral("0"), NumberColumn::quantity(), QLocale::French).refusal,
              NumberRefusal::OutOfRange);
    EXPECT_EQ(fitNumber(QStringLiteral("999 999"), NumberColumn::quantity(), QLocale::French).value,
              QVariant(qlonglong(999999)));
    EXPECT_EQ(fitNumber(QStringLiteral("1000000"), NumberColumn::quantity(), QLocale::English).refusal,
              NumberRefusal::OutOfRange);
}

// Arguments are value, minimum and maximum decimals. 28.5 keeps the minimum 2, 28.1234 needs all
// 4, 28.125 needs 3, and 12.0 with minimum 1 shows 1.
TEST(NumberFit, ShowsTheDecimalsAValueNeedsWithinTheScale)
{
    EXPECT_EQ(decimalsToShow(28.5, 2, 4), 2);
    EXPECT_EQ(decimalsToShow(28.1234, 2, 4), 4);
    EXPECT_EQ(decimalsToShow(28.125, 2, 4), 3);
    EXPECT_EQ(decimalsToShow(12.0, 1, 2), 1);
    // The floating-point residue beyond the fourth decimal is not counted, so the result stays at
    // the minimum.
    EXPECT_EQ(decimalsToShow(27.900000000000002, 2, 4), 2) << "a NUMERIC read back as a double";
}
