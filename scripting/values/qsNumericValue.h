// Base of the numeric value classes: arithmetic and comparison through 80-bit floats.
//
// CombineNumericValues: both operands as 80-bit floats (nil when either does
// not convert; unary plus and minus use the left one only). "/" by 0 and
// "div" by 0 give 0; "div" and "mod" truncate both operands to 64-bit
// integers first (a divisor whose integer part is 0 raises division by zero
// for both, and so does "mod" by 0; an operand beyond 64 bits raises an
// invalid operation). The result is an Integer when both operands are
// Integers and the operator is not "/" (the low 32 bits, so Integer overflow
// wraps), or when the result is whole and from -2147483648 up to, but not
// including, 2147483647; otherwise an Extended. "and", "or" and "not" give 0.
#pragma once

#include "qsClass.h"
#include "qsCompare.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace cave::qs {

struct FormatSettings;

class TqsNumericValue : public TqsValue {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsNumericValue"); }
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;

    static TqsValue* CombineNumericValues(TqsValue* left, TqsValue* right, TqsTokenType op);
    static TqsValue* CompareNumericValues(TqsValue* left, TqsValue* right, TqsTokenType op);
};

// The abstract base of Single, Double, Extended and Currency.
class TqsFloatValue : public TqsNumericValue {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsFloatValue"); }
};

// The raw result of a numeric operator on two 80-bit operands (the rules above; div and mod
// raise as told there), and whether a raw result is kept as an Integer.
long double qsNumericDivMod(long double a, long double b, TqsTokenType op);

inline long double qsNumericRaw(long double a, long double b, TqsTokenType op)
{
    switch (op) {
    case ttStar:
        return a * b;
    case ttMinus:
        return a - b;
    case ttPlus:
        return a + b;
    case ttSlash:
        return b == 0 ? 0 : a / b;
    case ttDiv:
    case ttMod:
        return qsNumericDivMod(a, b, op);
    case ttUnaryPlus:
        return a;
    case ttUnaryMinus:
        return -a;
    default:
        return 0;
    }
}

inline bool qsFitsIntegerResult(long double raw)
{
    if (!(raw >= -2147483648.0L && raw < 2147483647.0L)) // NaN fails here too
        return false;
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        // Adding 1.5 x 2^63 rounds an 80-bit value of this range to a whole number: it is whole
        // when that leaves it as it was (no rounding mode switch, which makes std::trunc slow).
        constexpr long double kRound = 1.5L * 9223372036854775808.0L;
        return (raw + kRound) - kRound == raw;
    } else {
        return raw == std::trunc(raw);
    }
}

// A float in the general format with `digits` significant digits, by the engine's locale.
QByteArray qsFloatText(long double value, int digits);
// A day number through one of the date texts of qsDateFormat.h: empty for 0, the
// number itself when the date lies outside years 1 to 9999.
using TqsDayFormatter = std::optional<std::string> (*)(double, const FormatSettings&);
QByteArray qsDayText(double days, TqsDayFormatter format);

} // namespace cave::qs
