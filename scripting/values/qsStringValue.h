// String values: byte strings holding UTF-8.
#pragma once

#include "qsCompare.h"
#include "qsConvert.h"
#include "qsRunControl.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsStringValue : public TqsStoredValue<TqsStringValue, TqsValue, QByteArray, dtString> {
  public:
    // The bytes held count in the run's live bytes.
    TqsStringValue() { m_countsBytes = true; }
    explicit TqsStringValue(const QByteArray& value) : TqsStoredValue(value)
    {
        m_countsBytes = true;
        m_count.set(m_value.size(), false);
    }
    static constexpr bool kCloneConverts = true;
    static bool Convert(TqsValue* source, QByteArray& out) { return GetStringFromValue(source, out); }
    void recountBytes() override { m_count.set(m_value.size(), true); }
    void Clone(TqsValue* source) override
    {
        TqsStoredValue::Clone(source);
        recountBytes();
    }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsStringValue"); }
    QByteArray AsString() override { return m_value; }
    // "+" concatenates a String, Char or Variant; other operators give "".
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    // Byte by byte, case-sensitive, a shorter prefix first.
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    void SetStringValue(const QByteArray& value) { setNative(value); }

  private:
    TqsByteCount m_count;
};

} // namespace cave::qs
