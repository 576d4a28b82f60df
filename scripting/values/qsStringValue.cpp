// String values: byte strings holding UTF-8.
#include "qsStringValue.h"

#include "qsBooleanValue.h"
#include "qsNumericValue.h"

namespace cave::qs {

TqsValue* TqsStringValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    QByteArray other;
    if (!GetStringFromValue(right, other))
        return nullptr;
    return AddToThrowAwayBin(new TqsStringValue(op == ttPlus ? m_value + other : QByteArray()));
}

TqsValue* TqsStringValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    QByteArray other;
    if (!GetStringFromValue(right, other))
        return nullptr;
    return AddToThrowAwayBin(new TqsBooleanValue(qsCompareResult(qsCompareBytes(m_value, other), op)));
}

} // namespace cave::qs
