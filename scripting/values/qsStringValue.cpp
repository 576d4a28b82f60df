// String values: byte strings holding UTF-8.
#include "qsStringValue.h"

#include "qsBooleanValue.h"
#include "qsNumericValue.h"

namespace cave::qs {

TqsValue* TqsStringValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    QByteArray other;
    // A right operand that gives no string makes the result nullptr rather than an empty String.
    if (!GetStringFromValue(right, other))
        return nullptr;
    // Once the right operand converts, any operator other than "+" gives a new empty String.
    if (op != ttPlus)
        return AddToThrowAwayBin(new TqsStringValue());
    // Bounded and counted before the text is made.
    TqsRunControl::checkStringLength(m_value.size() + other.size());
    TqsRunControl::roomFor(m_value.size() + other.size());
    return AddToThrowAwayBin(new TqsStringValue(m_value + other));
}

TqsValue* TqsStringValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    QByteArray other;
    if (!GetStringFromValue(right, other))
        return nullptr;
    // The byte ordering from qsCompareBytes is turned into the operator's truth by
    // qsCompareResult, the same step the numeric values use.
    return AddToThrowAwayBin(new TqsBooleanValue(qsCompareResult(qsCompareBytes(m_value, other), op)));
}

} // namespace cave::qs
