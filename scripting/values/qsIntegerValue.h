// Integer values: 32-bit signed.
#pragma once

#include "qsConvert.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

// Keeps a qint32 in m_value; other values are read into it through GetIntegerFromValue.
class TqsIntegerValue : public TqsStoredValue<TqsIntegerValue, TqsNumericValue, qint32, dtInteger> {
  public:
    using TqsStoredValue::TqsStoredValue;
    // Set true here, where TqsExtendedValue sets it false.
    static constexpr bool kCloneConverts = true;
    static bool Convert(TqsValue* source, qint32& out) { return GetIntegerFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsIntegerValue"); }
    // Plain decimal, so -42 gives "-42".
    QByteArray AsString() override { return QByteArray::number(m_value); }
    // Integer with Integer without going through 80-bit floats.
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    void SetIntegerValue(qint32 value) { setNative(value); }
};

} // namespace cave::qs
