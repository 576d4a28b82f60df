// A named variable: owns its inner value and forwards every value operation to it.
#pragma once

#include "qsClass.h"

namespace cave::qs {

class TqsVariableValue : public TqsValue {
  public:
    TqsVariableValue();
    explicit TqsVariableValue(const QByteArray& name, TqsValue* inner = nullptr);
    ~TqsVariableValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsVariableValue"); }
    TqsValue* NewInstance() const override { return new TqsVariableValue; }

    // Any value child that is not the result value becomes the inner value.
    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;

    QByteArray AsString() override;
    void Clone(TqsValue* source) override;
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    TqsDataType DataType() override { return m_innerType; }
    void* GetPointerToValue() override { return m_innerData; }
    TqsValue* GetValue() override { return m_inner; }
    bool IsSimpleType() override { return false; }
    bool ReadOnly() override;
    // Nothing happens while the variable (or its inner value) is read-only.
    void SetValue(TqsValue* value) override;
    void Initialize() override;
    void Notify(TqsCommunicator* communicator, int operation) override;
    bool readStringProperty(const QByteArray& name, QByteArray& out) const override;

    QByteArray VarName;

    TqsValue* innerValue() const { return m_inner; }
    // Replaces (and frees) the inner value.
    void setInnerValue(TqsValue* value);
    bool isWritable() const { return m_inner && !IsReadOnly && !m_inner->IsReadOnly; }
    // The inner value's type and stored value, cached when the inner value is set.
    TqsDataType innerType() const { return m_innerType; }
    void* innerData() const { return m_innerData; }

  protected:
    const char* keyPropNameText() const override { return "VarName"; }

  private:
    TqsValue* m_inner = nullptr;
    TqsDataType m_innerType = dtNone;
    void* m_innerData = nullptr;
};

// The variable's value as a scalar (Integer and Boolean inline, else its inner value).
inline TqsScalar qsVariableScalar(TqsVariableValue* variable)
{
    const void* data = variable->innerData();
    if (data && variable->innerType() == dtInteger)
        return TqsScalar::ofInteger(*static_cast<const qint32*>(data));
    if (data && variable->innerType() == dtBoolean)
        return TqsScalar::ofBoolean(*static_cast<const bool*>(data));
    return TqsScalar::ofValue(variable->innerValue());
}
// Stores a scalar into the variable's inner value, also when the variable is read-only
// (parameters are set this way by calls); `context` gives the bin for temporaries.
void qsStoreScalar(TqsVariableValue* variable, const TqsScalar& scalar, TqsValue* context);

// A String variable lets go of its text (a parameter after its call: the text counts while the
// call holds it); other variables are left as they are.
inline void qsReleaseText(TqsVariableValue* variable)
{
    if (variable->innerType() == dtString && variable->innerData()) {
        *static_cast<QByteArray*>(variable->innerData()) = QByteArray();
        variable->innerValue()->recountBytes();
    }
}

// Variables holding a fresh value of the type (nullptr for a type without values).
TqsVariableValue* qsDataTypeToVariable(const QByteArray& name, TqsDataType type);
TqsVariableValue* qsDataTypeToReadOnlyVariable(const QByteArray& name, TqsDataType type);

} // namespace cave::qs
