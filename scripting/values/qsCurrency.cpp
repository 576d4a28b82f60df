// Currency arithmetic: a 64-bit amount scaled by 10 000.
#include "qsCurrency.h"

#include <cmath>

namespace cave::qs {

namespace {

// 2^63 is exact in an 80-bit float; every value in [-2^63, 2^63) fits.
constexpr long double kTwo63 = 9223372036854775808.0L;

} // namespace

std::optional<int64_t> truncToInt64(long double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const long double t = std::trunc(value);
    if (t < -kTwo63 || t >= kTwo63)
        return std::nullopt;
    return static_cast<int64_t>(t);
}

std::optional<int64_t> currencyFromFloat(long double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const long double scaled = value * kCurrencyScale;
    if (!std::isfinite(scaled))
        return std::nullopt;
    // Round to nearest even regardless of the caller's rounding mode.
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    long double rounded = whole;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0))
        rounded = whole + 1;
    if (rounded < -kTwo63 || rounded >= kTwo63)
        return std::nullopt;
    return static_cast<int64_t>(rounded);
}

} // namespace cave::qs
