// Boolean values: the enumerated type "Boolean" with ordinals 0 (False) and 1 (True).
#pragma once

#include "qsEnumValue.h"
#include "qsValuePool.h"

namespace cave::qs {

class TqsBooleanValue : public TqsEnumValue {
  public:
    QS_POOLED_VALUE(TqsBooleanValue)
    explicit TqsBooleanValue(bool value = false) : TqsEnumValue(QByteArrayLiteral("Boolean"), 0), m_boolean(value) {}

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsBooleanValue"); }
    TqsValue* NewInstance() const override { return new TqsBooleanValue(); }
    TqsDataType DataType() override { return dtBoolean; }
    void* GetPointerToValue() override { return &m_boolean; }
    QByteArray AsString() override { return m_boolean ? "True" : "False"; }
    // Converts from any source that holds a Boolean.
    void Clone(TqsValue* source) override;
    void SetValue(TqsValue* value) override;
    // "not" negates (no right operand); "and" and "or" need a Boolean on the
    // right (nil otherwise); other operators give False.
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    // False before True.
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;

    bool value() const { return m_boolean; }
    quint8 ordinal() const override { return m_boolean ? 1 : 0; }
    void SetBooleanValue(bool value);

  private:
    bool m_boolean = false;
};

} // namespace cave::qs
