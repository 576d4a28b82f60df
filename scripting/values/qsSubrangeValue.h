// Subrange values: the label low..high of a case branch.
#pragma once

#include "qsClass.h"

#include <memory>

namespace cave::qs {

class TqsSubrangeValue : public TqsValue {
  public:
    // Takes ownership of both bounds (either may be nullptr).
    TqsSubrangeValue(TqsValue* low = nullptr, TqsValue* high = nullptr);
    ~TqsSubrangeValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsSubrangeValue"); }
    TqsValue* NewInstance() const override { return new TqsSubrangeValue(); }
    // The low bound's type; dtNone without one.
    TqsDataType DataType() override;
    TqsValue* GetValue() override { return this; }
    // Clones both bounds.
    void Clone(TqsValue* source) override;
    // Only notifies.
    void SetValue(TqsValue* value) override { TqsValue::SetValue(value); }
    TqsValue* CombineValue(TqsValue*, TqsTokenType) override { return nullptr; }
    // Ignores the operator: True when the right operand's integer (an Integer,
    // a Char's code or an enum's ordinal) lies from low to high, both included;
    // nil when it has none.
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;

    TqsValue* low() const { return m_low.get(); }
    TqsValue* high() const { return m_high.get(); }

  private:
    std::unique_ptr<TqsValue> m_low;
    std::unique_ptr<TqsValue> m_high;
};

} // namespace cave::qs
