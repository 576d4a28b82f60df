// The value classes of QSP and their exchange with variants; the value factory.
#include "qsValue.h"

#include "qsValueFactory.h"
#include "qsVariant.h"

#include <cmath>
#include <limits>

namespace cave::qs {

bool qsValueToVariant(TqsValue* value, QVariant& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtSingle:
        // A Single widens exactly to a double.
        out = QVariant(static_cast<double>(s.as<float>()));
        return true;
    case dtExtended: {
        const long double v = s.as<long double>();
        // A finite Extended beyond the double range fails rather than becoming an infinity;
        // infinities and NaN pass on as doubles.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<double>::max())
            return false;
        out = QVariant(static_cast<double>(v));
        return true;
    }
    case dtVariant:
        out = s.as<QVariant>();
        return true;
    case dtEnum:
    case dtObject:
    case dtClass:
    case dtNone:
        // These types have no variant form, and `out` is left untouched.
        return false;
    default:
        // Every other type goes through GetVariantFromValue, whose result decides the return.
        return GetVariantFromValue(s.value, out);
    }
}

TqsValue* qsVariantToValue(const QVariant& v)
{
    // The caller owns the returned value; it is not placed in any throw-away bin.
    switch (variantKind(v)) {
    case VariantKind::Empty:
    case VariantKind::Null:
        return new TqsStringValue();
    case VariantKind::SmallInt:
    case VariantKind::Integer:
    case VariantKind::Byte:
        // SmallInt and Byte widen into the 32-bit Integer through toInt.
        return new TqsIntegerValue(static_cast<qint32>(v.toInt()));
    case VariantKind::Single:
        return new TqsSingleValue(v.toFloat());
    case VariantKind::Double:
        return new TqsDoubleValue(v.toDouble());
    case VariantKind::Currency:
        // A Currency keeps its scaled integer unchanged.
        return new TqsCurrencyValue(v.value<VariantCurrency>().scaled);
    case VariantKind::Date:
        // A Date variant becomes a DateTime value holding the day number from variantToDate.
        return new TqsDateTimeValue(variantToDate(v));
    case VariantKind::Boolean:
        return new TqsBooleanValue(v.toBool());
    case VariantKind::String:
        return new TqsStringValue(variantToText(v));
    default:
        // Int64 and Other kinds reach this branch and give nullptr.
        return nullptr;
    }
}

// Each factory returns a new value that the caller owns; none is put in a throw-away bin.
TqsValue* qsNewIntegerValue(qint32 value)
{
    return new TqsIntegerValue(value);
}
TqsValue* qsNewSingleValue(float value)
{
    return new TqsSingleValue(value);
}
TqsValue* qsNewDoubleValue(double value)
{
    return new TqsDoubleValue(value);
}
TqsValue* qsNewExtendedValue(long double value)
{
    return new TqsExtendedValue(value);
}
TqsValue* qsNewCurrencyValue(qint64 scaled)
{
    return new TqsCurrencyValue(scaled);
}
TqsValue* qsNewCharValue(char value)
{
    return new TqsCharValue(value);
}
TqsValue* qsNewStringValue(const QByteArray& value)
{
    return new TqsStringValue(value);
}
TqsValue* qsNewDateTimeValue(double value)
{
    return new TqsDateTimeValue(value);
}
TqsValue* qsNewDateValue(double value)
{
    return new TqsDateValue(value);
}
TqsValue* qsNewTimeValue(double value)
{
    return new TqsTimeValue(value);
}
TqsValue* qsNewBooleanValue(bool value)
{
    return new TqsBooleanValue(value);
}
TqsValue* qsNewVariantValue(const QVariant& value)
{
    return new TqsVariantValue(value);
}

// The ordinal is a quint8, so it ranges from 0 to 255.
TqsValue* qsNewEnumValue(const QByteArray& typeName, quint8 ordinal)
{
    return new TqsEnumValue(typeName, ordinal);
}

// The new subrange takes ownership of both bounds, either of which may be nullptr.
TqsValue* qsNewSubrangeValue(TqsValue* low, TqsValue* high)
{
    return new TqsSubrangeValue(low, high);
}

} // namespace cave::qs
