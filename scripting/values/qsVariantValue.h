// Variant values: a QVariant by the rules of qsVariant.h.
#pragma once

#include "qsConvert.h"
#include "qsRunControl.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsVariantValue : public TqsStoredValue<TqsVariantValue, TqsValue, QVariant, dtVariant> {
  public:
    // The bytes of a text held count in the run's live bytes.
    TqsVariantValue() { m_countsBytes = true; }
    explicit TqsVariantValue(const QVariant& value) : TqsStoredValue(value)
    {
        m_countsBytes = true;
        m_count.set(heldBytes(), false);
    }
    static constexpr bool kCloneConverts = true;
    static bool Convert(TqsValue* source, QVariant& out) { return GetVariantFromValue(source, out); }
    void recountBytes() override { m_count.set(heldBytes(), true); }
    void Clone(TqsValue* source) override
    {
        TqsStoredValue::Clone(source);
        recountBytes();
    }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsVariantValue"); }
    QByteArray AsString() override;
    // Unary minus negates and unary plus copies. Otherwise the right operand
    // as a variant (a Variant holding 0 when it has none); a Null or Empty
    // operand on either side stands for the zero of the other side's kind;
    // "/" and "div" by 0 give the Integer 0; "not" gives 0.
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    void SetVariantValue(const QVariant& value) { setNative(value); }

  private:
    qint64 heldBytes() const;
    TqsByteCount m_count;
};

} // namespace cave::qs
