// The conversion matrix of property writes.
#include "qsPropertyConversion.h"

#include "qsClass.h"
#include "qsObjectValue.h"
#include "qsVariant.h"

#include <cmath>

namespace cave::qs {

namespace {

qint64 toCurrency(long double v)
{
    return qint64(std::llround(v * 10000.0L));
}

// Stores a number into a numeric or date target; false for other targets.
bool storeNumber(long double v, TqsPropStorage& t)
{
    // Double, DateTime, Date and Time all share the `real` slot, so a number written to a date
    // target is stored unchanged as a day count. Integer, String, Boolean and the other types fall
    // to the default and return false, so a real number is never truncated into an Integer here.
    switch (t.type) {
    case dtSingle:
        t.single = float(v);
        return true;
    case dtDouble:
    case dtDateTime:
    case dtDate:
    case dtTime:
        t.real = double(v);
        return true;
    case dtExtended:
        t.extended = v;
        return true;
    case dtCurrency:
        t.currency = toCurrency(v);
        return true;
    default:
        return false;
    }
}

// Reads a real source in its native layout. Double, and any type other than Single or Extended, is
// read as a double.
long double readReal(TqsDataType from, const void* s)
{
    switch (from) {
    case dtSingle:
        return *static_cast<const float*>(s);
    case dtExtended:
        return *static_cast<const long double*>(s);
    default:
        return *static_cast<const double*>(s);
    }
}

// A nil handle fits any class. Any other handle must resolve to a live object whose class inherits
// from `targetClass`; an empty `targetClass` accepts any live object.
bool objectFits(TqsHandle handle, const QByteArray& targetClass)
{
    if (handle == qsNoHandle)
        return true; // nil
    const TqsObjectRef ref = TqsObjectTable::resolve(handle);
    return ref && (targetClass.isEmpty() || TqsRttiRegistry::inheritsFrom(ref.className, targetClass));
}

// Converts a Variant by the target's type, using the variant helpers. Date and time targets take
// the variant's float value.
bool fromVariant(const QVariant& v, TqsPropStorage& t, const QByteArray& targetClass)
{
    switch (t.type) {
    case dtInteger:
        t.integer = variantToInteger(v);
        return true;
    case dtCurrency:
        t.currency = variantToCurrency(v);
        return true;
    case dtSingle:
    case dtDouble:
    case dtExtended:
    case dtDateTime:
    case dtDate:
    case dtTime:
        return storeNumber(variantToFloat(v), t);
    case dtChar: {
        const QByteArray text = variantToText(v);
        // A Char target takes the first byte of the text. Empty text gives '\0' rather than being
        // refused.
        t.character = text.isEmpty() ? '\0' : text.at(0);
        return true;
    }
    case dtString:
        t.string = variantToText(v);
        return true;
    case dtBoolean:
        t.boolean = variantToBoolean(v);
        return true;
    case dtObject:
        // Only a live handle names an object.
        t.handle = variantToInt64(v);
        return objectFits(t.handle, targetClass) && (t.handle == qsNoHandle || TqsObjectTable::resolve(t.handle));
    case dtEnum: {
        const qint64 n = variantToInt64(v);
        // Enum ordinals are stored in one byte, so out-of-range values are refused rather than
        // wrapped: 255 stores 255, while 256 or -1 return false.
        if (n < 0 || n > 255)
            return false;
        t.ordinal = quint8(n);
        return true;
    }
    case dtVariant:
        t.variant = v;
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns the address of the field that matches `type`, in the same native layout that
// qsConvertForProperty reads as its source. The date types share `real`, and Object and Class
// share `handle`. Any type without storage (such as dtNone) gives nullptr, which
// qsConvertForProperty refuses.
void* TqsPropStorage::data()
{
    switch (type) {
    case dtInteger:
        return &integer;
    case dtSingle:
        return &single;
    case dtDouble:
    case dtDateTime:
    case dtDate:
    case dtTime:
        return &real;
    case dtExtended:
        return &extended;
    case dtCurrency:
        return &currency;
    case dtChar:
        return &character;
    case dtString:
        return &string;
    case dtBoolean:
        return &boolean;
    case dtVariant:
        return &variant;
    case dtObject:
    case dtClass:
        return &handle;
    case dtEnum:
        return &ordinal;
    default:
        return nullptr;
    }
}

// Dispatches first on the source type and then on the target type. Only the target's own field is
// written, and the result tells whether the matrix allows the pair. A null source is refused
// before anything is read.
bool qsConvertForProperty(TqsDataType from, const void* s, TqsPropStorage& t, const QByteArray& targetClass)
{
    if (!s)
        return false;
    const TqsDataType to = t.type;
    switch (from) {
    case dtInteger: {
        // The source is read as a 32-bit integer. Integer and Variant targets take it directly;
        // every other target goes through storeNumber, so 3 written to a Currency target stores
        // 30000.
        const qint32 v = *static_cast<const qint32*>(s);
        if (to == dtInteger) {
            t.integer = v;
            return true;
        }
        if (to == dtVariant) {
            t.variant = QVariant(v);
            return true;
        }
        return storeNumber(v, t);
    }
    case dtSingle:
    case dtDouble:
    case dtExtended:
        if (to == dtVariant) {
            // A Variant receives the value as a double even when the source is Extended, so any
            // precision beyond double is lost.
            t.variant = QVariant(double(readReal(from, s)));
            return true;
        }
        return storeNumber(readReal(from, s), t); // never into an Integer
    case dtCurrency: {
        const qint64 c = *static_cast<const qint64*>(s);
        if (to == dtCurrency) {
            t.currency = c;
            return true;
        }
        if (to == dtVariant) {
            t.variant = QVariant::fromValue(VariantCurrency{c});
            return true;
        }
        // Unscales in long double, so 12346 becomes 1.2346. A Currency value written to an Integer
        // target is refused, because storeNumber has no Integer case.
        return storeNumber(c / 10000.0L, t);
    }
    case dtDateTime:
    case dtDate:
    case dtTime: {
        const double d = *static_cast<const double*>(s);
        if (to == dtVariant) {
            // Wrapping the value in VariantDate keeps its date kind inside the variant. Numeric
            // targets receive the raw day count.
            t.variant = QVariant::fromValue(VariantDate{d});
            return true;
        }
        return storeNumber(d, t);
    }
    case dtVariant:
        return fromVariant(*static_cast<const QVariant*>(s), t, targetClass);
    case dtChar: {
        const char c = *static_cast<const char*>(s);
        if (to == dtChar)
            t.character = c;
        else if (to == dtString)
            t.string = QByteArray(1, c);
        else if (to == dtVariant)
            t.variant = QVariant(QByteArray(1, c));
        // The allowed targets are checked again here, so for any other target `t` is left
        // untouched and the call returns false.
        return to == dtChar || to == dtString || to == dtVariant;
    }
    case dtString: {
        const auto& text = *static_cast<const QByteArray*>(s);
        if (to == dtString)
            t.string = text;
        else if (to == dtVariant)
            t.variant = QVariant(text);
        // Text is never parsed into a number on this path. Numeric conversion of text happens only
        // when the text arrives inside a Variant.
        return to == dtString || to == dtVariant;
    }
    case dtBoolean: {
        const bool b = *static_cast<const bool*>(s);
        if (to == dtBoolean)
            t.boolean = b;
        else if (to == dtVariant)
            t.variant = QVariant(b);
        return to == dtBoolean || to == dtVariant;
    }
    case dtObject:
    case dtClass:
        if (!qsIsClassType(to))
            return false;
        // The handle is copied before the class check, so a refused object still leaves its handle
        // in `t.handle`.
        t.handle = *static_cast<const TqsHandle*>(s);
        return objectFits(t.handle, targetClass);
    case dtEnum:
        if (to != dtEnum)
            return false;
        // The ordinal byte is copied as is, with no check against the enum's type name.
        t.ordinal = *static_cast<const quint8*>(s);
        return true;
    default:
        return false;
    }
}

bool qsStoreInValue(TqsPropStorage& s, TqsValue* value)
{
    // An object value takes the handle through setHandle, whatever the storage's type. Every other
    // value is written through its own pointer, and the value's layout must match `s.type`.
    if (auto* object = dynamic_cast<TqsObjectValue*>(value)) {
        object->setHandle(s.handle);
        return true;
    }
    void* target = value->GetPointerToValue();
    if (!target)
        return false;
    switch (s.type) {
    case dtInteger:
        *static_cast<qint32*>(target) = s.integer;
        break;
    case dtSingle:
        *static_cast<float*>(target) = s.single;
        break;
    case dtDouble:
    case dtDateTime:
    case dtDate:
    case dtTime:
        *static_cast<double*>(target) = s.real;
        break;
    case dtExtended:
        *static_cast<long double*>(target) = s.extended;
        break;
    case dtCurrency:
        *static_cast<qint64*>(target) = s.currency;
        break;
    case dtChar:
        *static_cast<char*>(target) = s.character;
        break;
    case dtString:
        *static_cast<QByteArray*>(target) = s.string;
        break;
    case dtBoolean:
        *static_cast<bool*>(target) = s.boolean;
        break;
    case dtVariant:
        *static_cast<QVariant*>(target) = s.variant;
        break;
    case dtEnum:
        *static_cast<quint8*>(target) = s.ordinal;
        break;
    default:
        return false;
    }
    // Listeners are notified only after a successful write. The unlisted types (Object or Class
    // into a non-object value, dtNone) have already returned false.
    value->notifyValueChanged();
    return true;
}

} // namespace cave::qs
