// Currency arithmetic: a 64-bit amount scaled by 10 000.
#pragma once

#include <cstdint>
#include <optional>

namespace cave::qs {

constexpr int64_t kCurrencyScale = 10000;

// value times 10 000 rounded to the nearest integer (halves to even);
// nothing when the result leaves the 64-bit range or the value is not finite.
std::optional<int64_t> currencyFromFloat(long double value);

inline long double currencyToFloat(int64_t scaled)
{
    return static_cast<long double>(scaled) / kCurrencyScale;
}

// Truncates toward zero into the 64-bit range; nothing when out of range or
// not finite.
std::optional<int64_t> truncToInt64(long double value);

// The low 32 bits of a 64-bit integer, as the platform's Integer cast does.
inline int32_t low32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace cave::qs
