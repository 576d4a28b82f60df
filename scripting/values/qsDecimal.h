// Decimal digits of numbers: general float text and number parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cave::qs {

struct FormatSettings;

// A finite number as 0.d1d2d3... x 10^exponent; no leading zeros in digits,
// empty digits for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // Rounded to `significant` digits, half away from zero.
    static Decimal fromFloat(long double value, int significant);
    // The exact digits of a Currency amount (value times 10 000).
    static Decimal fromCurrency(int64_t scaled);
    // Keeps digits up to `decimals` places after the point, rounding half away
    // from zero; negative `decimals` rounds left of the point.
    void roundToDecimals(int decimals);
    void roundToSignificant(int significant);
    void trimTrailingZeros();
};

// The general float format: fixed notation while the number has at most
// `precision` integer digits and is at least 0.00001, else scientific as
// "1.5E-7" / "1E20" (no plus sign, no leading exponent zeros); trailing
// zeros dropped; "NAN", "INF" and "-INF" for the non-finite values.
std::string floatToText(long double value, int precision, const FormatSettings& settings);
std::string decimalToGeneralText(const Decimal& decimal, int precision, const FormatSettings& settings);
std::string currencyToText(int64_t scaled, const FormatSettings& settings);

// Text to float: optional blanks around, a sign, digits with the settings'
// decimal separator, an optional exponent "E" / "e" with sign. Nothing else.
std::optional<long double> textToFloat(std::string_view text, const FormatSettings& settings);
// Text to a 32-bit integer: optional leading blanks, sign, decimal digits or
// hexadecimal after "$" or "0x"; out-of-range values fail.
std::optional<int32_t> textToInteger(std::string_view text);

} // namespace cave::qs
