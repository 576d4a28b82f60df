// String values: byte strings holding UTF-8.
#pragma once

#include "qsCompare.h"
#include "qsConvert.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsStringValue : public TqsStoredValue<TqsStringValue, TqsValue, QByteArray, dtString> {
  public:
    using TqsStoredValue::TqsStoredValue;
    static constexpr bool kCloneConverts = true;
    static bool Convert(TqsValue* source, QByteArray& out) { return GetStringFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsStringValue"); }
    QByteArray AsString() override { return m_value; }
    // "+" concatenates a String, Char or Variant; other operators give "".
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    // Byte by byte, case-sensitive, a shorter prefix first.
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    void SetStringValue(const QByteArray& value) { setNative(value); }
};

} // namespace cave::qs
