// Char values: one byte.
#include "qsCharValue.h"

#include "qsBooleanValue.h"
#include "qsNumericValue.h"
#include "qsStringValue.h"

namespace cave::qs {

// A right operand that yields no char (not a Char, String or Variant) gives nullptr instead of a
// String. An empty String yields '\0'.
TqsValue* TqsCharValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    char other = 0;
    if (!GetCharFromValue(right, other))
        return nullptr;
    QByteArray text;
    if (op == ttPlus) {
        text += m_value;
        text += other;
    }
    return AddToThrowAwayBin(new TqsStringValue(text));
}

TqsValue* TqsCharValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    char other = 0;
    if (!GetCharFromValue(right, other))
        return nullptr;
    const auto a = static_cast<unsigned char>(m_value);
    const auto b = static_cast<unsigned char>(other);
    // Bytes compare unsigned, so 0x80 sorts after 'z' (0x7A) rather than before it as a signed
    // char would.
    return AddToThrowAwayBin(new TqsBooleanValue(qsCompareResult(a < b ? -1 : (a > b ? 1 : 0), op)));
}

} // namespace cave::qs
