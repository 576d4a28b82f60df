// Number format patterns of FormatFloat and FormatCurr.
//
// A pattern has up to three sections separated by ";": positive (and the
// default), negative, zero. The negative section formats the magnitude with
// no sign of its own; the zero section is taken when the value rounds to zero
// under the first section; an empty or missing section falls back to the
// first. In a section:
//   0   a digit, a zero when the number has none there
//   #   a digit, nothing when the number has none there
//   .   the decimal separator of the settings (the first one only); left out
//       when no fraction digit follows
//   ,   anywhere: groups of three integer digits with the thousand separator
//   E+ E- e+ e-  scientific notation; the 0s after it give the least number
//       of exponent digits; "+" shows the sign of positive exponents too
//   "x" 'x'  literal text; any other character is literal as well
// Integer digits beyond the placeholders go before the first one; the value
// is rounded half away from zero to the fraction placeholders; fraction
// digits under trailing "#" are dropped when zero. A negative value that does
// not round to zero gets "-" in front of the whole text. An empty pattern, a
// non-finite value, or one with more than 18 integer digits in fixed notation
// gives the general format with 15 digits.
#pragma once

// Time and memory are in proportion to the pattern and the text; the length of the text is
// known before it is made (the *Length functions, without making it).
#include <cstdint>
#include <string>
#include <string_view>

namespace cave::qs {

struct Decimal;
struct FormatSettings;

std::string formatFloat(std::string_view pattern, long double value, const FormatSettings& settings);
std::string formatCurrency(std::string_view pattern, int64_t scaled, const FormatSettings& settings);
std::string formatDecimal(std::string_view pattern, const Decimal& value, const FormatSettings& settings);
size_t formattedFloatLength(std::string_view pattern, long double value, const FormatSettings& settings);
size_t formattedCurrencyLength(std::string_view pattern, int64_t scaled, const FormatSettings& settings);
size_t formattedDecimalLength(std::string_view pattern, const Decimal& value, const FormatSettings& settings);

} // namespace cave::qs
