// Subrange values: the label low..high of a case branch.
#include "qsSubrangeValue.h"

#include "qsBooleanValue.h"
#include "qsConvert.h"

namespace cave::qs {

namespace {

// Puts ordinal values on one 64-bit scale, so that bounds and operand of different ordinal classes
// compare with each other. A Char counts by its unsigned byte code, so byte 200 is 200 rather than
// -56, and a Boolean counts as 0 or 1. Any other type, or a value with no valid native source,
// gives false.
bool ordinalOf(TqsValue* value, qint64& out)
{
    const NativeSource s(value);
    if (!s.valid())
        return false;
    switch (s.type) {
    case dtInteger:
        out = s.as<qint32>();
        return true;
    case dtChar:
        out = static_cast<unsigned char>(s.as<char>());
        return true;
    case dtEnum:
        out = s.as<quint8>();
        return true;
    case dtBoolean:
        out = s.as<bool>() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

} // namespace

TqsSubrangeValue::TqsSubrangeValue(TqsValue* low, TqsValue* high) : m_low(low), m_high(high)
{
}

TqsSubrangeValue::~TqsSubrangeValue() = default;

TqsDataType TqsSubrangeValue::DataType()
{
    // A subrange takes the type of its low bound.
    return m_low ? m_low->DataType() : dtNone;
}

void TqsSubrangeValue::Clone(TqsValue* source)
{
    TqsValue::Clone(source);
    auto* other = dynamic_cast<TqsSubrangeValue*>(source);
    // Only another subrange passes on its bounds; any other source gets just the base Clone.
    if (!other)
        return;
    // Each bound becomes an owned copy, and reset frees the bound that was held before.
    m_low.reset(qsCloneValue(other->low()));
    m_high.reset(qsCloneValue(other->high()));
}

TqsValue* TqsSubrangeValue::CompareValue(TqsValue* right, TqsTokenType)
{
    qint64 value = 0;
    qint64 low = 0;
    qint64 high = 0;
    // Any operand without an ordinal gives nullptr. For example, 'a'..'z' tested with 'm' checks
    // 97 <= 109 <= 122 and gives True.
    if (!ordinalOf(right, value) || !ordinalOf(m_low.get(), low) || !ordinalOf(m_high.get(), high))
        return nullptr;
    return AddToThrowAwayBin(new TqsBooleanValue(low <= value && value <= high));
}

} // namespace cave::qs
