/*
 * Decides whether typed text or a value fits a number column and, if not, why. NumberColumn
 * describes a column as whole or decimal, its range and its scale. fitNumber reads the text in the
 * program language, and fitValue checks the value against the column in turn: finite, whole, in
 * range, then decimal places. decimalsToShow picks how many places to display for a stored value.
 */
#include "NumberFit.h"

#include "CellarLimits.h"
#include "ParseNumber.h"
#include "ProgramLanguage.h"

#include <cmath>

namespace cave {

namespace {

// A double keeps about 15 significant decimal digits exactly, so a wider NUMERIC column is bounded
// as if it had 15 digits.
constexpr int kExactDigits = 15;

// True when `value` has no more than `decimals` places.
bool hasAtMostDecimals(double value, int decimals)
{
    // The value is printed with `decimals` places and read back; it has no more places only when
    // that round trip gives the same double.
    return QString::number(value, 'f', decimals).toDouble() == value;
}

} // namespace

NumberColumn NumberColumn::integer(double minimum, double maximum)
{
    return NumberColumn{true, minimum, maximum, 0};
}

NumberColumn NumberColumn::numeric(int precision, int scale)
{
    const int digits = qMin(precision, kExactDigits);
    // For numeric(18,4), digits is 15 and largest is 10^11 - 10^-4 = 99,999,999,999.9999.
    const double largest = std::pow(10.0, digits - scale) - std::pow(10.0, -scale);
    return NumberColumn{false, -largest, largest, scale};
}

NumberColumn NumberColumn::money()
{
    // The range narrows from ±99,999,999,999.9999 to 0 through 9,000,000, with 4 decimal places
    // kept.
    return numeric(18, 4).bounded(0, kMaxBottlePrice);
}

NumberColumn NumberColumn::quantity()
{
    return integer(1, 999999);
}

NumberColumn NumberColumn::bounded(double low, double high) const
{
    // bounded only narrows the range: a bound wider than the column's own is ignored.
    NumberColumn c = *this;
    c.minimum = qMax(minimum, low);
    c.maximum = qMin(maximum, high);
    return c;
}

NumberFit fitNumber(const QString& text, const NumberColumn& column, QLocale::Language language)
{
    const TypedNumber typed = readTypedNumber(text, language);
    switch (typed.state) {
    case TypedNumber::State::Blank:
        // Blank text gives the default NumberFit, which holds no value.
        return {};
    case TypedNumber::State::NotANumber:
        return {NumberRefusal::NotANumber, {}, {}};
    case TypedNumber::State::TwoReadings:
        // A whole-number field offers no fractional reading: "1,500" is 1500.
        if (column.whole)
            return fitValue(typed.otherReading, column);
        // A decimal column cannot choose between the two readings, so both are returned as text in
        // the language for the user to pick.
        return {NumberRefusal::TwoReadings,
                {},
                {readingText(typed.value, language), readingText(typed.otherReading, language)}};
    case TypedNumber::State::Number:
        break;
    }
    return fitValue(typed.value, column);
}

NumberFit fitValue(double number, const NumberColumn& column)
{
    if (!std::isfinite(number))
        return {NumberRefusal::OutOfRange, {}, {}};
    const double value = number + 0.0; // -0 is 0
    // The whole-number check comes before the range check, so 2.5 in an integer column is refused
    // as NotWhole even when it is out of range.
    if (column.whole && value != std::trunc(value))
        return {NumberRefusal::NotWhole, {}, {}};
    if (value < column.minimum || value > column.maximum)
        return {NumberRefusal::OutOfRange, {}, {}};
    // A whole value is returned as a qlonglong; a decimal value stays a double.
    if (column.whole)
        return {NumberRefusal::None, QVariant(qlonglong(value)), {}};
    // The range is checked before the decimal places, so a money value of 9,000,001.5 is
    // OutOfRange rather than a decimals refusal.
    if (!hasAtMostDecimals(value, column.scale))
        return {NumberRefusal::TooManyDecimals, {}, {}};
    return {NumberRefusal::None, QVariant(value), {}};
}

NumberFit fitNumber(const QString& text, const NumberColumn& column)
{
    return fitNumber(text, column, programLanguage());
}

int decimalsToShow(double value, int least, int scale)
{
    // A stored NUMERIC read back as a double (27.900000000000002) has no
    // more places than its column keeps.
    value = QString::number(value, 'f', scale).toDouble();
    // For 27.900000000000002 with least 0 and scale 4, the value is first rounded to 27.9; 0
    // places fail, and 1 place fits, so 1 is returned.
    int decimals = least;
    while (decimals < scale && !hasAtMostDecimals(value, decimals))
        ++decimals;
    return decimals;
}

} // namespace cave
