// Integer values: 32-bit signed.
#include "qsIntegerValue.h"

#include "qsBooleanValue.h"
#include "qsCurrency.h"

namespace cave::qs {

namespace {

// The other Integer operand, or nullptr when the right side is anything else.
const qint32* integerOperand(TqsValue* right)
{
    // The operand is taken through GetValue and accepted only when its data type is dtInteger.
    TqsValue* value = right ? right->GetValue() : nullptr;
    if (!value || value->DataType() != dtInteger)
        return nullptr;
    return static_cast<const qint32*>(value->GetPointerToValue());
}

} // namespace

TqsValue* TqsIntegerValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    if (const qint32* other = integerOperand(right)) {
        // Both sides are widened to 64 bits, where +, - and * cannot overflow; low32 then reduces
        // the result to 32 bits, e.g. 2147483647 + 1 is first 2147483648.
        const qint64 a = m_value;
        const qint64 b = *other;
        switch (op) {
        case ttPlus:
            return AddToThrowAwayBin(new TqsIntegerValue(low32(a + b)));
        case ttMinus:
            return AddToThrowAwayBin(new TqsIntegerValue(low32(a - b)));
        case ttStar:
            return AddToThrowAwayBin(new TqsIntegerValue(low32(a * b)));
        // Other operators, and right sides that are not Integers, go to CombineNumericValues.
        default:
            break;
        }
    }
    return CombineNumericValues(this, right, op);
}

TqsValue* TqsIntegerValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    if (const qint32* other = integerOperand(right)) {
        // Two Integers compare directly; anything else goes to CompareNumericValues.
        const int c = m_value < *other ? -1 : (m_value > *other ? 1 : 0);
        return AddToThrowAwayBin(new TqsBooleanValue(qsCompareResult(c, op)));
    }
    return CompareNumericValues(this, right, op);
}

} // namespace cave::qs
