// Boolean values: the enumerated type "Boolean" with ordinals 0 (False) and 1 (True).
#include "qsBooleanValue.h"

#include "qsConvert.h"
#include "qsNumericValue.h"

namespace cave::qs {

// After the base copy, m_boolean takes the source's value only when it converts. A null source or
// a failed conversion keeps the current value.
void TqsBooleanValue::Clone(TqsValue* source)
{
    TqsValue::Clone(source);
    bool converted = false;
    if (source && GetBooleanFromValue(source, converted))
        m_boolean = converted;
}

void TqsBooleanValue::SetValue(TqsValue* value)
{
    bool converted = false;
    // The boolean is read before the base SetValue. A value that does not convert leaves m_boolean
    // as it was.
    if (GetBooleanFromValue(value, converted))
        m_boolean = converted;
    TqsValue::SetValue(value);
}

void TqsBooleanValue::SetBooleanValue(bool value)
{
    m_boolean = value;
    TqsValue::SetValue(this);
}

TqsValue* TqsBooleanValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    // not ignores `right`. and and or give null when `right` does not convert, and any other
    // operator gives False.
    if (op == ttNot)
        return AddToThrowAwayBin(new TqsBooleanValue(!m_boolean));
    bool other = false;
    if (op == ttAnd || op == ttOr) {
        if (!GetBooleanFromValue(right, other))
            return nullptr;
        return AddToThrowAwayBin(new TqsBooleanValue(op == ttAnd ? m_boolean && other : m_boolean || other));
    }
    return AddToThrowAwayBin(new TqsBooleanValue(false));
}

TqsValue* TqsBooleanValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    bool other = false;
    if (!GetBooleanFromValue(right, other))
        return nullptr;
    // The difference is -1, 0 or 1. True compared with False gives 1.
    return AddToThrowAwayBin(new TqsBooleanValue(qsCompareResult(int(m_boolean) - int(other), op)));
}

} // namespace cave::qs
