// The variant of QSP, held in a QVariant: kinds, conversions, operators.
#include "qsVariant.h"

#include "qsCompare.h"
#include "qsCurrency.h"
#include "qsDateFormat.h"
#include "qsDateUtils.h"
#include "qsDecimal.h"
#include "qsErrors.h"
#include "qsFormatSettings.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace cave::qs {

namespace {

// Throws EConvertError naming the source kind, as variantKindName spells it, and the target type.
// It never returns, which lets callers end a non-void function with it.
[[noreturn]] void refuse(const QVariant& v, const char* target)
{
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(QLatin1String(variantKindName(variantKind(v))), QLatin1String(target)));
}

// Gives the day number of a date variant. QDateTime and QDate go through dateTimeSerial, and a
// QDate counts from its start of day. A QTime alone is a fraction of one day: 12:00 gives 43200000
// / 86400000 = 0.5. Any other variant is read as a VariantDate.
double dateOf(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime) {
        QDateTime dt;
        if (id == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (id == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else
            return v.toTime().msecsSinceStartOfDay() / 86400000.0;
        return dateTimeSerial(dt);
    }
    return v.value<VariantDate>().days;
}

QByteArray stringOf(const QVariant& v)
{
    // A QString is re-encoded as UTF-8, and the bytes of a QByteArray are kept as they are.
    return v.metaType().id() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

// Only < is used, so a NaN on either side compares as equal (0) to anything.
template <typename T> int compareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Results within the qint32 range stay Integer; wider ones become Double. For example, 3000000000
// becomes 3e9.
QVariant integralResult(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return QVariant(static_cast<int>(value));
    return QVariant(static_cast<double>(value));
}

QVariant fromCurrency(long double amount)
{
    // When the amount falls outside the Currency range, the result is a Double instead of an
    // error.
    if (const auto scaled = currencyFromFloat(amount))
        return QVariant::fromValue(VariantCurrency{*scaled});
    return QVariant(static_cast<double>(amount));
}

// + - * on 64-bit integers, falling back to a Double on overflow.
QVariant integralArithmetic(qint64 a, qint64 b, TqsTokenType op)
{
    qint64 r = 0;
    bool overflow = false;
    switch (op) {
    case ttPlus:
        // The builtins store the wrapped result in r and report whether the true result overflowed
        // 64 bits.
        overflow = __builtin_add_overflow(a, b, &r);
        break;
    case ttMinus:
        overflow = __builtin_sub_overflow(a, b, &r);
        break;
    default:
        overflow = __builtin_mul_overflow(a, b, &r);
        break;
    }
    // On overflow the operation is redone in long double and rounded to a double, so INT64_MAX + 1
    // gives 9223372036854775808.0.
    if (overflow) {
        const long double x = a, y = b;
        return QVariant(static_cast<double>(op == ttPlus ? x + y : op == ttMinus ? x - y : x * y));
    }
    return integralResult(r);
}

// Computes in long double, then narrows to a double; "*", and any other operator that reaches
// here, multiplies.
QVariant floatArithmetic(long double a, long double b, TqsTokenType op)
{
    switch (op) {
    case ttPlus:
        return QVariant(static_cast<double>(a + b));
    case ttMinus:
        return QVariant(static_cast<double>(a - b));
    default:
        return QVariant(static_cast<double>(a * b));
    }
}

QVariant dateArithmetic(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    const bool leftDate = variantKind(left) == VariantKind::Date;
    const bool rightDate = variantKind(right) == VariantKind::Date;
    const long double a = variantToFloat(left);
    const long double b = variantToFloat(right);
    // Date minus Date gives a plain Double count of days.
    if (op == ttMinus && leftDate && rightDate)
        return QVariant(static_cast<double>(a - b));
    // Date plus or minus a number, in either order, stays a Date: Date 45000 + 1.5 gives Date
    // 45001.5, and a number minus a Date is also a Date.
    if (op == ttPlus || op == ttMinus)
        return QVariant::fromValue(VariantDate{static_cast<double>(op == ttPlus ? a + b : a - b)});
    // "*" with a Date multiplies the day numbers and gives a Double.
    return floatArithmetic(a, b, op);
}

QVariant currencyArithmetic(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    // Each operand is first brought to the scaled Currency form, and is refused when outside its
    // range, then taken back to long double; a Double operand is therefore at Currency scale
    // before the operation.
    const long double a = currencyToFloat(variantToCurrency(left));
    const long double b = currencyToFloat(variantToCurrency(right));
    switch (op) {
    case ttPlus:
        return fromCurrency(a + b);
    case ttMinus:
        return fromCurrency(a - b);
    default:
        return fromCurrency(a * b);
    }
}

// Integral kinds, including Boolean as 0 or -1, pass through unchanged. Other kinds go through
// variantToFloat and truncToInt64, which differs from the rounding in variantToInt64. A value
// beyond 64 bits raises an invalid operation.
qint64 truncated(const QVariant& v)
{
    if (isIntegralKind(variantKind(v)))
        return variantToInt64(v);
    const auto t = truncToInt64(variantToFloat(v));
    if (!t)
        throw EInvalidOp();
    return *t;
}

QVariant divMod(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    const qint64 a = truncated(left);
    const qint64 b = truncated(right);
    // Any zero divisor raises, for div as well as mod, so a divisor of 0.5 raises too.
    if (b == 0)
        throw EDivByZero();
    // Div by -1 negates through integralArithmetic, so INT64_MIN div -1 becomes the Double
    // 9223372036854775808.
    if (b == -1) // keeps INT64_MIN / -1 defined
        return op == ttMod ? QVariant(0) : integralArithmetic(0, a, ttMinus);
    return integralResult(op == ttDiv ? a / b : a % b);
}

QVariant logical(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    // Two Booleans give a Boolean. Any other mix works bitwise on 64-bit integers with True as -1,
    // so True and 6 gives -1 & 6 = 6.
    if (variantKind(left) == VariantKind::Boolean && variantKind(right) == VariantKind::Boolean) {
        const bool a = left.toBool();
        const bool b = right.toBool();
        return QVariant(op == ttAnd ? a && b : a || b);
    }
    const qint64 a = variantToInt64(left);
    const qint64 b = variantToInt64(right);
    return integralResult(op == ttAnd ? (a & b) : (a | b));
}

// Null stays Null, and Empty becomes Integer 0. Strings negate as floats and are refused when they
// do not parse. Integral kinds, Boolean included, negate as 64-bit integers, so -True gives 1 and
// -INT64_MIN gives a Double.
QVariant negate(const QVariant& v)
{
    switch (variantKind(v)) {
    case VariantKind::Null:
        return v;
    case VariantKind::Empty:
        return QVariant(0);
    case VariantKind::Single:
    case VariantKind::Double:
    case VariantKind::String:
        return QVariant(static_cast<double>(-variantToFloat(v)));
    case VariantKind::Currency:
        return fromCurrency(-currencyToFloat(variantToCurrency(v)));
    case VariantKind::Date:
        return QVariant::fromValue(VariantDate{-dateOf(v)});
    default:
        return integralArithmetic(0, variantToInt64(v), ttMinus);
    }
}

// Empty counts as a string for "+" and for comparisons.
bool isStringish(VariantKind k)
{
    return k == VariantKind::String || k == VariantKind::Empty;
}

// String sits with the float kinds, so a numeric string in arithmetic gives a Double.
bool isFloatKind(VariantKind k)
{
    return k == VariantKind::Single || k == VariantKind::Double || k == VariantKind::String;
}

QVariant arithmetic(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    const VariantKind a = variantKind(left);
    const VariantKind b = variantKind(right);
    // "+" concatenates two strings, or a string and an Empty; two Empties fall through to the
    // integer sum 0 + 0 = 0.
    if (op == ttPlus && isStringish(a) && isStringish(b) && (a != b || a == VariantKind::String))
        return QVariant(variantToText(left) + variantToText(right));
    // Date comes before the float kinds, float kinds before Currency, and Currency before
    // integers; for example, Currency + Double gives a Double.
    if (a == VariantKind::Date || b == VariantKind::Date)
        return dateArithmetic(left, right, op);
    if (isFloatKind(a) || isFloatKind(b))
        return floatArithmetic(variantToFloat(left), variantToFloat(right), op);
    if (a == VariantKind::Currency || b == VariantKind::Currency)
        return currencyArithmetic(left, right, op);
    // The remaining kinds meet as 64-bit integers, with Empty as 0; an Other kind is refused
    // inside the conversion.
    return integralArithmetic(variantToInt64(left), variantToInt64(right), op);
}

} // namespace

// Maps the Qt metatype onto a QSP kind. UInt and UShort count as Int64, and a QTime alone counts
// as a Date. VariantCurrency and VariantDate are compared after the switch, against their
// QMetaType objects.
VariantKind variantKind(const QVariant& v)
{
    // A default, invalid QVariant is Empty, while one that holds nullptr is Null.
    if (!v.isValid())
        return VariantKind::Empty;
    const QMetaType type = v.metaType();
    switch (type.id()) {
    case QMetaType::Nullptr:
        return VariantKind::Null;
    case QMetaType::Short:
        return VariantKind::SmallInt;
    case QMetaType::Int:
        return VariantKind::Integer;
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return VariantKind::Byte;
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return VariantKind::Int64;
    case QMetaType::Float:
        return VariantKind::Single;
    case QMetaType::Double:
        return VariantKind::Double;
    case QMetaType::QByteArray:
    case QMetaType::QString:
        return VariantKind::String;
    case QMetaType::Bool:
        return VariantKind::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return VariantKind::Date;
    default:
        break;
    }
    if (type == QMetaType::fromType<VariantCurrency>())
        return VariantKind::Currency;
    if (type == QMetaType::fromType<VariantDate>())
        return VariantKind::Date;
    return VariantKind::Other;
}

QVariant nullVariant()
{
    // variantKind reads this QVariant back as Null.
    return QVariant::fromValue(nullptr);
}

bool isNumericKind(VariantKind k)
{
    return isIntegralKind(k) || k == VariantKind::Single || k == VariantKind::Double || k == VariantKind::Currency ||
           k == VariantKind::Date;
}

bool isIntegralKind(VariantKind k)
{
    // Boolean counts as integral, so it takes the integer paths with True as -1.
    return k == VariantKind::SmallInt || k == VariantKind::Integer || k == VariantKind::Byte ||
           k == VariantKind::Int64 || k == VariantKind::Boolean;
}

const char* variantKindName(VariantKind kind)
{
    // The names follow VariantKind's order and are indexed by its value; "Unknown" stands for
    // Other.
    static const char* const names[] = {"Empty",  "Null",     "Smallint", "Integer", "Byte",    "Int64",  "Single",
                                        "Double", "Currency", "Date",     "String",  "Boolean", "Unknown"};
    // A kind added to VariantKind without a name here makes the build fail.
    static_assert(sizeof names / sizeof names[0] == static_cast<int>(VariantKind::Other) + 1);
    return names[static_cast<int>(kind)];
}

long double variantToFloat(const QVariant& v)
{
    switch (variantKind(v)) {
    case VariantKind::Empty:
        return 0;
    case VariantKind::SmallInt:
    case VariantKind::Integer:
    case VariantKind::Byte:
    case VariantKind::Int64:
        return static_cast<long double>(v.toLongLong());
    case VariantKind::Single:
        return v.toFloat();
    case VariantKind::Double:
        return v.toDouble();
    case VariantKind::Currency:
        return currencyToFloat(v.value<VariantCurrency>().scaled);
    case VariantKind::Date:
        return dateOf(v);
    case VariantKind::Boolean:
        // True is -1 when read as a number.
        return v.toBool() ? -1 : 0;
    case VariantKind::String:
        // The text is parsed by the engine's format settings; text that does not parse raises
        // EConvertError with target "Double".
        if (const auto f = textToFloat(stringOf(v).toStdString(), formatSettings()))
            return *f;
        refuse(v, "Double");
    default:
        // Null and Other kinds are refused.
        refuse(v, "Double");
    }
}

qint64 variantToInt64(const QVariant& v)
{
    const VariantKind k = variantKind(v);
    if (k == VariantKind::Boolean)
        return v.toBool() ? -1 : 0;
    if (isIntegralKind(k))
        return v.toLongLong();
    if (k == VariantKind::String) {
        // A string first tries an exact integer parse, without passing through a float. If that
        // fails, it is parsed as a float and rounded, so "2.5" gives 2.
        if (const auto i = textToInteger(stringOf(v).toStdString()))
            return *i;
    }
    // The value is rounded, unlike the truncation in div and mod: 2.5 gives 2, 3.5 gives 4, and
    // -2.5 gives -2.
    const long double f = variantToFloat(v);
    // Halves to even, as the platform's variant conversion does.
    const long double r =
        f - std::floor(f) == 0.5L && std::fmod(std::floor(f), 2.0L) == 0 ? std::floor(f) : std::floor(f + 0.5L);
    // A rounded value beyond 64 bits is refused with target "Int64".
    const auto t = truncToInt64(r);
    if (!t)
        refuse(v, "Int64");
    return *t;
}

qint32 variantToInteger(const QVariant& v)
{
    // Rounds as variantToInt64 does, then refuses anything outside the qint32 range; 3000000000,
    // for example, raises with target "Integer".
    const qint64 i = variantToInt64(v);
    if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max())
        refuse(v, "Integer");
    return static_cast<qint32>(i);
}

qint64 variantToCurrency(const QVariant& v)
{
    // A Currency keeps its scaled integer exactly; any other kind goes through a float and is
    // refused outside the Currency range.
    if (variantKind(v) == VariantKind::Currency)
        return v.value<VariantCurrency>().scaled;
    const auto scaled = currencyFromFloat(variantToFloat(v));
    if (!scaled)
        refuse(v, "Currency");
    return *scaled;
}

double variantToDate(const QVariant& v)
{
    if (variantKind(v) == VariantKind::Date)
        return dateOf(v);
    // A non-date value is taken as a day number; a finite value beyond the double range is refused
    // with target "Date".
    const long double f = variantToFloat(v);
    if (std::isfinite(f) && std::fabs(f) > std::numeric_limits<double>::max())
        refuse(v, "Date");
    return static_cast<double>(f);
}

bool variantToBoolean(const QVariant& v)
{
    switch (variantKind(v)) {
    case VariantKind::Empty:
        return false;
    case VariantKind::Boolean:
        return v.toBool();
    case VariantKind::String: {
        // "true" and "false" match in any case and with surrounding whitespace, so " TRUE " is
        // true. Other text must be numeric and non-zero to be true: "0.0" is false, and "abc"
        // raises inside variantToFloat.
        const QByteArray text = stringOf(v).trimmed().toLower();
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        return variantToFloat(v) != 0;
    }
    case VariantKind::Null:
    case VariantKind::Other:
        // refuse never returns, so control does not fall into the default branch.
        refuse(v, "Boolean");
    default:
        return variantToFloat(v) != 0;
    }
}

QByteArray variantToText(const QVariant& v)
{
    // Booleans give "True" or "False". Single and Double use 8 and 15 significant digits. A date
    // uses dateTimeToText, or its bare day number when that gives no text.
    const FormatSettings& settings = formatSettings();
    switch (variantKind(v)) {
    case VariantKind::Empty:
    case VariantKind::Null:
        return {};
    case VariantKind::SmallInt:
    case VariantKind::Integer:
    case VariantKind::Byte:
    case VariantKind::Int64:
        return QByteArray::number(v.toLongLong());
    case VariantKind::Single:
        return QByteArray::fromStdString(floatToText(v.toFloat(), 8, settings));
    case VariantKind::Double:
        return QByteArray::fromStdString(floatToText(v.toDouble(), 15, settings));
    case VariantKind::Currency:
        return QByteArray::fromStdString(currencyToText(v.value<VariantCurrency>().scaled, settings));
    case VariantKind::Date: {
        const double days = dateOf(v);
        if (const auto text = dateTimeToText(days, settings))
            return QByteArray::fromStdString(*text);
        return QByteArray::fromStdString(floatToText(days, 15, settings));
    }
    case VariantKind::String:
        return stringOf(v);
    case VariantKind::Boolean:
        return v.toBool() ? "True" : "False";
    case VariantKind::Other:
        break;
    }
    // Other kinds use Qt's own conversion to a string.
    return v.toString().toUtf8();
}

QVariant variantZeroLike(const QVariant& v)
{
    // Gives a zero of the same family: an empty byte string, False, or Date 0. Every other kind,
    // Double and Currency included, gives Integer 0.
    switch (variantKind(v)) {
    case VariantKind::String:
        return QVariant(QByteArray());
    case VariantKind::Boolean:
        return QVariant(false);
    case VariantKind::Date:
        return QVariant::fromValue(VariantDate{0});
    default:
        return QVariant(0);
    }
}

QVariant variantCombine(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    // The unary operators are handled before the Null check: "+" returns the operand unchanged,
    // and "-" leaves Null as Null through negate.
    if (op == ttUnaryPlus)
        return left;
    if (op == ttUnaryMinus)
        return negate(left);
    // Any binary operator with a Null operand gives Null.
    if (variantKind(left) == VariantKind::Null || variantKind(right) == VariantKind::Null)
        return nullVariant();
    switch (op) {
    case ttPlus:
    case ttMinus:
    case ttStar:
        return arithmetic(left, right, op);
    case ttSlash: {
        const long double divisor = variantToFloat(right);
        // Unlike the numeric values, where "/" by 0 gives 0, a zero divisor raises here. The
        // result is always a Double, so 7 / 2 gives 3.5.
        if (divisor == 0)
            throw EDivByZero();
        return QVariant(static_cast<double>(variantToFloat(left) / divisor));
    }
    case ttDiv:
    case ttMod:
        return divMod(left, right, op);
    case ttAnd:
    case ttOr:
        return logical(left, right, op);
    default:
        // Any other operator gives Integer 0.
        return QVariant(0);
    }
}

bool variantCompare(const QVariant& left, const QVariant& right, TqsTokenType op)
{
    const VariantKind a = variantKind(left);
    const VariantKind b = variantKind(right);
    if (a == VariantKind::Null || b == VariantKind::Null) {
        // Null sorts before every other value and equals only Null, so Null < 5 is true and Null =
        // Null is true.
        const int c = a == b ? 0 : (a == VariantKind::Null ? -1 : 1);
        return qsCompareResult(c, op);
    }
    // Two strings, or a string and an Empty, compare byte by byte, with Empty as "".
    if (isStringish(a) && isStringish(b))
        return qsCompareResult(qsCompareBytes(variantToText(left), variantToText(right)), op);
    if (a == VariantKind::String || b == VariantKind::String) {
        const QVariant& text = a == VariantKind::String ? left : right;
        // A string that does not parse as a number is compared as text against the other side:
        // "abc" against 5 compares "abc" with "5". A numeric string goes on, so "10" against 9
        // compares the numbers 10 and 9.
        if (!textToFloat(stringOf(text).toStdString(), formatSettings()))
            return qsCompareResult(qsCompareBytes(variantToText(left), variantToText(right)), op);
    }
    if (a == VariantKind::Boolean && b == VariantKind::Boolean)
        return qsCompareResult(compareNumbers<int>(left.toBool(), right.toBool()), op);
    // Everything else compares as long double, so True against a number counts as -1, and NaN
    // compares equal to anything.
    return qsCompareResult(compareNumbers(variantToFloat(left), variantToFloat(right)), op);
}

} // namespace cave::qs
