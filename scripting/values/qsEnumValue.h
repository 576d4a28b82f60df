// Enum values: the name of the enumerated type and an ordinal.
#pragma once

#include "qsClass.h"

namespace cave::qs {

class TqsEnumValue : public TqsValue {
  public:
    TqsEnumValue() = default;
    TqsEnumValue(const QByteArray& typeName, quint8 ordinal) : m_typeName(typeName), m_ordinal(ordinal) {}

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsEnumValue"); }
    TqsValue* NewInstance() const override { return new TqsEnumValue(); }
    TqsDataType DataType() override { return dtEnum; }
    void* GetPointerToValue() override { return &m_ordinal; }
    TqsValue* GetValue() override { return this; }
    // The name of the ordinal in its registered type; the ordinal in decimal
    // when the type or ordinal is not known.
    QByteArray AsString() override;
    // Copies ordinal and type name from another enum value of the same class.
    void Clone(TqsValue* source) override;
    // Takes the ordinal of any enum or Boolean; the type name is not compared.
    void SetValue(TqsValue* value) override;
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    // By ordinal.
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;

    const QByteArray& typeName() const { return m_typeName; }
    virtual quint8 ordinal() const { return m_ordinal; }
    void SetByteValue(quint8 ordinal);

  protected:
    QByteArray m_typeName;

  private:
    quint8 m_ordinal = 0;
};

} // namespace cave::qs
