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

// A float in the general format with `digits` significant digits, by the engine's locale.
QByteArray qsFloatText(long double value, int digits);
// A day number through one of the date texts of qsDateFormat.h: empty for 0, the
// number itself when the date lies outside years 1 to 9999.
using TqsDayFormatter = std::optional<std::string> (*)(double, const FormatSettings&);
QByteArray qsDayText(double days, TqsDayFormatter format);

} // namespace cave::qs
