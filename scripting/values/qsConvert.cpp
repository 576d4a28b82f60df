// Conversion operations of the value classes: a value to a native of each type.
#include "qsConvert.h"

#include "qsClass.h"
#include "qsCurrency.h"
#include "qsVariant.h"

#include <cmath>
#include <limits>

namespace cave::qs {

namespace {

// The largest finite magnitudes of float and double, held as long double so the range tests
// compare before any narrowing happens.
constexpr long double kFloatMax = std::numeric_limits<float>::max();
constexpr long double kDoubleMax = std::numeric_limits<double>::max();

// Narrowing a finite float that does not fit the target is undefined: refuse it.
bool fitsFloat(long double v)
{
    // Infinities and NaN pass because they narrow to themselves; 1e39 is refused for a float while
    // 1e38 fits.
    return !std::isfinite(v) || std::fabs(v) <= kFloatMax;
}

bool fitsDouble(long double v)
{
    return !std::isfinite(v) || std::fabs(v) <= kDoubleMax;
}

// Extended to Double, giving false instead of narrowing when the magnitude exceeds the double
// range.
bool toDouble(long double v, double& out)
{
    if (!fitsDouble(v))
        return false;
    out = static_cast<double>(v);
    return true;
}

bool truncToInteger(long double v, qint32& out)
{
    const auto t = truncToInt64(v);
    if (!t)
        return false;
    out = low32(*t);
    return true;
}

// Date kinds: which day-number sources a target accepts besides Double,
// Extended, Integer and Variant.
bool dayNumber(TqsValue* value, double& out, bool dateTime, bool date, bool time)
{
    // DateTime, Date and Time all store a double day number, so every accepted kind reads the same
    // storage; the three flags only decide which kinds are accepted.
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtDateTime:
        if (!dateTime)
            return false;
        out = s.as<double>();
        return true;
    case dtDate:
        if (!date)
            return false;
        out = s.as<double>();
        return true;
    case dtTime:
        if (!time)
            return false;
        out = s.as<double>();
        return true;
    case dtDouble:
        out = s.as<double>();
        return true;
    case dtExtended:
        return toDouble(s.as<long double>(), out);
    case dtInteger:
        out = s.as<qint32>();
        return true;
    // A Variant is accepted whatever the flags say.
    case dtVariant:
        out = variantToDate(s.as<QVariant>());
        return true;
    default:
        return false;
    }
}

} // namespace

// A null source, or one whose GetValue is null, leaves type at dtNone and data null, and valid()
// then reports false.
NativeSource::NativeSource(TqsValue* source)
{
    value = source ? source->GetValue() : nullptr;
    if (!value)
        return;
    type = value->DataType();
    data = value->GetPointerToValue();
}

// Currency divides its scaled amount by 10 000, truncating toward zero (-1.5, stored as -15000,
// gives -1). Dates, strings, chars and booleans are refused.
bool GetIntegerFromValue(TqsValue* value, qint32& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtInteger:
        out = s.as<qint32>();
        return true;
    case dtSingle:
        return truncToInteger(s.as<float>(), out);
    case dtDouble:
        return truncToInteger(s.as<double>(), out);
    case dtExtended:
        return truncToInteger(s.as<long double>(), out);
    case dtCurrency:
        out = low32(s.as<qint64>() / kCurrencyScale);
        return true;
    case dtVariant:
        out = variantToInteger(s.as<QVariant>());
        return true;
    default:
        return false;
    }
}

bool GetSingleFromValue(TqsValue* value, float& out)
{
    // Every source except Single is widened to long double first, so the single range test at the
    // end covers them all.
    long double v = 0;
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtSingle:
        out = s.as<float>();
        return true;
    case dtInteger:
        v = s.as<qint32>();
        break;
    case dtDouble:
        v = s.as<double>();
        break;
    case dtExtended:
        v = s.as<long double>();
        break;
    case dtCurrency:
        v = currencyToFloat(s.as<qint64>());
        break;
    case dtVariant:
        v = variantToFloat(s.as<QVariant>());
        break;
    default:
        return false;
    }
    // A Double of 1e300 is refused here instead of becoming an infinite float.
    if (!fitsFloat(v))
        return false;
    out = static_cast<float>(v);
    return true;
}

// Like GetExtendedFromValue, this accepts DateTime as its day number; Date and Time sources are
// refused.
bool GetDoubleFromValue(TqsValue* value, double& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtDouble:
    case dtDateTime:
        out = s.as<double>();
        return true;
    case dtSingle:
        out = s.as<float>();
        return true;
    case dtExtended:
        return toDouble(s.as<long double>(), out);
    case dtInteger:
        out = s.as<qint32>();
        return true;
    case dtCurrency:
        return toDouble(currencyToFloat(s.as<qint64>()), out);
    case dtVariant:
        return toDouble(variantToFloat(s.as<QVariant>()), out);
    default:
        return false;
    }
}

bool GetExtendedFromValue(TqsValue* value, long double& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtExtended:
        out = s.as<long double>();
        return true;
    case dtDateTime:
    case dtDouble:
        out = s.as<double>();
        return true;
    case dtSingle:
        out = s.as<float>();
        return true;
    case dtInteger:
        out = s.as<qint32>();
        return true;
    case dtCurrency:
        out = currencyToFloat(s.as<qint64>());
        return true;
    case dtVariant:
        out = variantToFloat(s.as<QVariant>());
        return true;
    default:
        return false;
    }
}

// Float sources go through currencyFromFloat: the amount times 10 000, rounded half to even,
// failing outside the 64-bit range.
bool GetCurrencyFromValue(TqsValue* value, qint64& out)
{
    long double v = 0;
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtCurrency:
        out = s.as<qint64>();
        return true;
    case dtExtended:
        v = s.as<long double>();
        break;
    case dtDouble:
        v = s.as<double>();
        break;
    case dtSingle:
        v = s.as<float>();
        break;
    case dtInteger:
        // This cannot overflow, because a 32-bit value times 10 000 stays below about 2.2e13.
        out = qint64(s.as<qint32>()) * kCurrencyScale;
        return true;
    case dtVariant:
        out = variantToCurrency(s.as<QVariant>());
        return true;
    default:
        return false;
    }
    const auto scaled = currencyFromFloat(v);
    if (!scaled)
        return false;
    out = *scaled;
    return true;
}

bool GetDateTimeFromValue(TqsValue* value, double& out)
{
    return dayNumber(value, out, true, true, true);
}

// Date targets refuse a Time source (time is false); DateTime and Time targets accept all three
// date kinds.
bool GetDateFromValue(TqsValue* value, double& out)
{
    return dayNumber(value, out, true, true, false);
}

bool GetTimeFromValue(TqsValue* value, double& out)
{
    return dayNumber(value, out, true, true, true);
}

// Only String, Char and Variant give text; numbers are not formatted here, so an Integer source
// returns false.
bool GetStringFromValue(TqsValue* value, QByteArray& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtString:
        out = s.as<QByteArray>();
        return true;
    case dtChar:
        out = QByteArray(1, s.as<char>());
        return true;
    case dtVariant:
        out = variantToText(s.as<QVariant>());
        return true;
    default:
        return false;
    }
}

bool GetCharFromValue(TqsValue* value, char& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtChar:
        out = s.as<char>();
        return true;
    // An empty String gives '\0' rather than failing, so any String source produces a Char.
    case dtString: {
        const QByteArray& text = s.as<QByteArray>();
        out = text.isEmpty() ? '\0' : text[0];
        return true;
    }
    case dtVariant: {
        const QVariant& v = s.as<QVariant>();
        // A null or empty variant reads as a blank, the same as a default TqsCharValue. Otherwise
        // the first byte of its text is used, or '\0' when that text is empty.
        const QByteArray text = isNullOrEmpty(v) ? QByteArray(" ") : variantToText(v);
        out = text.isEmpty() ? '\0' : text[0];
        return true;
    }
    default:
        return false;
    }
}

// Only a Boolean, or a variant whose kind is Boolean, converts; numbers are not read as truth
// values.
bool GetBooleanFromValue(TqsValue* value, bool& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    if (s.type == dtBoolean) {
        out = s.as<bool>();
        return true;
    }
    if (s.type == dtVariant && variantKind(s.as<QVariant>()) == VariantKind::Boolean) {
        out = s.as<QVariant>().toBool();
        return true;
    }
    return false;
}

bool GetByteFromValue(TqsValue* value, quint8& out)
{
    const NativeSource s(value);
    // The type test alone would read through a null pointer when there is no storage, so valid()
    // is checked with it.
    if (s.type == dtBoolean && s.valid()) {
        out = s.as<bool>() ? 1 : 0;
        return true;
    }
    if (s.type == dtEnum && s.valid()) {
        out = s.as<quint8>();
        return true;
    }
    return false;
}

// Currency and the date kinds are wrapped in VariantCurrency and VariantDate so that the variant
// keeps their kind. Extended must fit a double.
bool GetVariantFromValue(TqsValue* value, QVariant& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtInteger:
        out = QVariant(int(s.as<qint32>()));
        return true;
    case dtSingle:
        out = QVariant(s.as<float>());
        return true;
    case dtDouble:
        out = QVariant(s.as<double>());
        return true;
    case dtExtended: {
        double d = 0;
        if (!toDouble(s.as<long double>(), d))
            return false;
        out = QVariant(d);
        return true;
    }
    case dtCurrency:
        out = QVariant::fromValue(VariantCurrency{s.as<qint64>()});
        return true;
    case dtChar:
        out = QVariant(QByteArray(1, s.as<char>()));
        return true;
    case dtString:
        out = QVariant(s.as<QByteArray>());
        return true;
    case dtDateTime:
    case dtDate:
    case dtTime:
        out = QVariant::fromValue(VariantDate{s.as<double>()});
        return true;
    case dtBoolean:
        out = QVariant(s.as<bool>());
        return true;
    case dtVariant: {
        const QVariant& v = s.as<QVariant>();
        // Null and empty variants are both normalised to nullVariant().
        out = isNullOrEmpty(v) ? nullVariant() : v;
        return true;
    }
    case dtEnum:
        out = QVariant::fromValue(static_cast<uchar>(s.as<quint8>()));
        return true;
    default:
        return false;
    }
}

// Unlike GetExtendedFromValue, this also accepts Date and Time sources as their day numbers.
bool GetNumericFromValue(TqsValue* value, long double& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtInteger:
        out = s.as<qint32>();
        return true;
    case dtSingle:
        out = s.as<float>();
        return true;
    case dtDouble:
    case dtDateTime:
    case dtDate:
    case dtTime:
        out = s.as<double>();
        return true;
    case dtExtended:
        out = s.as<long double>();
        return true;
    case dtCurrency:
        out = currencyToFloat(s.as<qint64>());
        return true;
    case dtVariant:
        out = variantToFloat(s.as<QVariant>());
        return true;
    default:
        return false;
    }
}

} // namespace cave::qs
