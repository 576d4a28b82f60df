// Base of the numeric value classes: arithmetic and comparison through 80-bit floats.
#include "qsNumericValue.h"

#include "qsBooleanValue.h"
#include "qsConvert.h"
#include "qsCurrency.h"
#include "qsDecimal.h"
#include "qsErrors.h"
#include "qsExtendedValue.h"
#include "qsFormatSettings.h"
#include "qsIntegerValue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace cave::qs {

namespace {

// Gives the 64-bit integer that div and mod work on; when truncToInt64 yields no value (an operand
// beyond 64 bits), an invalid operation is raised instead.
qint64 truncOperand(long double value)
{
    const auto t = truncToInt64(value);
    if (!t)
        throw EInvalidOp();
    return *t;
}

long double divMod(long double a, long double b, TqsTokenType op)
{
    // Only an exact 0 divisor for div gives 0 here; a divisor such as 0.5 still truncates to 0
    // below and raises division by zero, and mod by 0 always does.
    if (op == ttDiv && b == 0)
        return 0;
    const qint64 x = truncOperand(a);
    const qint64 y = truncOperand(b);
    if (y == 0)
        throw EDivByZero();
    if (y == -1) // INT64_MIN / -1 overflows 64 bits; the 80-bit result does not
        return op == ttDiv ? -static_cast<long double>(x) : 0;
    // C++ integer division truncates toward zero and % takes the dividend's sign: -7 div 2 gives
    // -3, and -7 mod 2 gives -1.
    return static_cast<long double>(op == ttDiv ? x / y : x % y);
}

} // namespace

long double qsNumericDivMod(long double a, long double b, TqsTokenType op)
{
    return divMod(a, b, op);
}

QByteArray qsFloatText(long double value, int digits)
{
    return QByteArray::fromStdString(floatToText(value, digits, formatSettings()));
}

QByteArray qsDayText(double days, TqsDayFormatter format)
{
    // Day 0 gives an empty text before any formatting is tried.
    if (days == 0)
        return {};
    const FormatSettings& settings = formatSettings();
    // The formatter gives no text for a date it cannot show; the day number itself then appears
    // with 15 significant digits.
    if (const auto text = format(days, settings))
        return QByteArray::fromStdString(*text);
    return QByteArray::fromStdString(floatToText(days, 15, settings));
}

TqsValue* TqsNumericValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    return CombineNumericValues(this, right, op);
}

TqsValue* TqsNumericValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    return CompareNumericValues(this, right, op);
}

TqsValue* TqsNumericValue::CombineNumericValues(TqsValue* left, TqsValue* right, TqsTokenType op)
{
    // Unary operators read only the left operand, so b stays 0 and right is never converted.
    const bool unary = op == ttUnaryPlus || op == ttUnaryMinus;
    long double a = 0;
    long double b = 0;
    // A failed conversion of any operand that is used gives nullptr, and no value is created.
    if (!GetNumericFromValue(left, a) || (!unary && !GetNumericFromValue(right, b)))
        return nullptr;
    const bool integers =
        left->GetValue()->DataType() == dtInteger && (unary || right->GetValue()->DataType() == dtInteger);
    const long double raw = qsNumericRaw(a, b, op);
    // Two Integers keep the Integer type even on overflow: low32 keeps the low 32 bits, so
    // 2147483647 + 1 gives -2147483648.
    if (integers && op != ttSlash) {
        // A raw result beyond 64 bits skips this branch; it then fails the range test below and
        // becomes an Extended.
        if (const auto whole = truncToInt64(raw))
            return left->AddToThrowAwayBin(new TqsIntegerValue(low32(*whole)));
    }
    // A whole float result still becomes an Integer: 2.5 * 2 gives 5, while 2.5 * 3 gives 7.5 and
    // stays an Extended.
    if (qsFitsIntegerResult(raw))
        return left->AddToThrowAwayBin(new TqsIntegerValue(static_cast<qint32>(raw)));
    return left->AddToThrowAwayBin(new TqsExtendedValue(raw));
}

TqsValue* TqsNumericValue::CompareNumericValues(TqsValue* left, TqsValue* right, TqsTokenType op)
{
    long double a = 0;
    long double b = 0;
    if (!GetNumericFromValue(left, a) || !GetNumericFromValue(right, b))
        return nullptr;
    const int c = a < b ? -1 : (a > b ? 1 : (a == b ? 0 : 2)); // 2: unordered (NaN)
    // With a NaN operand only "<>" is true; every other operator gives False.
    const bool result = c == 2 ? op == ttNe : qsCompareResult(c, op);
    // The result is registered in the left operand's throw-away bin, as in CombineNumericValues.
    return left->AddToThrowAwayBin(new TqsBooleanValue(result));
}

} // namespace cave::qs
