// Char values: one byte.
#pragma once

#include "qsConvert.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsCharValue : public TqsStoredValue<TqsCharValue, TqsValue, char, dtChar> {
  public:
    TqsCharValue() : TqsStoredValue(' ') {}
    explicit TqsCharValue(char value) : TqsStoredValue(value) {}
    static constexpr bool kCloneConverts = true;
    static bool Convert(TqsValue* source, char& out) { return GetCharFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsCharValue"); }
    QByteArray AsString() override { return QByteArray(1, m_value); }
    // "+" with a Char (or a String's first character) gives the two-character
    // String, this one first; other operators give "".
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    // By byte code.
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    void SetCharValue(char value) { setNative(value); }
};

} // namespace cave::qs
