// Enum values: the name of the enumerated type and an ordinal.
#include "qsEnumValue.h"

#include "qsBooleanValue.h"
#include "qsConvert.h"
#include "qsEnumTypes.h"
#include "qsNumericValue.h"

#include <typeinfo>

namespace cave::qs {

QByteArray TqsEnumValue::AsString()
{
    // An empty name from TqsEnumTypes::valueName falls back to the ordinal in decimal, so ordinal
    // 3 of an unknown type gives "3".
    const QByteArray name = TqsEnumTypes::valueName(m_typeName, ordinal());
    return name.isEmpty() ? QByteArray::number(ordinal()) : name;
}

void TqsEnumValue::Clone(TqsValue* source)
{
    TqsValue::Clone(source);
    // The typeid test admits only this exact class, not subclasses, before the static_cast; any
    // other source keeps only the base part copied above.
    if (source && typeid(*source) == typeid(*this)) {
        const auto* other = static_cast<const TqsEnumValue*>(source);
        m_typeName = other->m_typeName;
        m_ordinal = other->m_ordinal;
    }
}

void TqsEnumValue::SetValue(TqsValue* value)
{
    quint8 ordinal = 0;
    // A value that yields no byte leaves the old ordinal in place; the base SetValue runs either
    // way.
    if (GetByteFromValue(value, ordinal))
        m_ordinal = ordinal;
    TqsValue::SetValue(value);
}

void TqsEnumValue::SetByteValue(quint8 ordinal)
{
    m_ordinal = ordinal;
    TqsValue::SetValue(this);
}

TqsValue* TqsEnumValue::CombineValue(TqsValue*, TqsTokenType)
{
    // No operator combines enum values: every op answers nullptr.
    return nullptr;
}

TqsValue* TqsEnumValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    quint8 other = 0;
    // A right side that yields no byte gives nullptr instead of a Boolean.
    if (!GetByteFromValue(right, other))
        return nullptr;
    const quint8 mine = ordinal();
    // Ordinals 2 and 5 give c = -1, which qsCompareResult maps through op.
    const int c = mine < other ? -1 : (mine > other ? 1 : 0);
    return AddToThrowAwayBin(new TqsBooleanValue(qsCompareResult(c, op)));
}

} // namespace cave::qs
