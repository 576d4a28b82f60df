// Named variables.
#include "qsVariableValue.h"

#include "qsValueFactory.h"

namespace cave::qs {

TqsVariableValue::TqsVariableValue()
{
    // The named constructor delegates here, so every variable, built either way, is a reference
    // value.
    IsReference = true;
}

TqsVariableValue::TqsVariableValue(const QByteArray& name, TqsValue* inner) : TqsVariableValue()
{
    VarName = name;
    // A null inner value leaves the variable empty; DataType then reports dtNone and
    // GetPointerToValue returns null.
    if (inner)
        setInnerValue(inner);
}

TqsVariableValue::~TqsVariableValue()
{
    // Frees the inner value through the same release-and-delete path that a replacement uses.
    setInnerValue(nullptr);
}

void TqsVariableValue::setInnerValue(TqsValue* value)
{
    // Without this early return, setting the current value again would release and delete it and
    // then store a dangling pointer.
    if (value == m_inner)
        return;
    TqsValue* old = m_inner;
    // The cached fields are cleared before the old value is released and deleted, so during that
    // teardown the variable already reports no inner value.
    m_inner = nullptr;
    m_innerType = dtNone;
    m_innerData = nullptr;
    if (old) {
        release(old);
        delete old;
    }
    if (!value)
        return;
    // The new value is detached from any earlier parent before adopt takes it in.
    value->SetParent(nullptr);
    m_inner = value;
    adopt(value);
    // The type and storage pointer are cached once here. qsStoreScalar, qsVariableScalar and
    // qsReleaseText work through this pointer, so it stays valid only while this inner value
    // lives.
    m_innerType = value->DataType();
    m_innerData = value->GetPointerToValue();
}

void TqsVariableValue::AddChild(TqsRelative* node)
{
    TqsValue* value = node->asValue();
    // A value child that is not the result value replaces, and frees, the current inner value. The
    // result value and nodes that are not values go to the ordinary child list.
    if (value && node->ChildType() != child::ResultValue) {
        setInnerValue(value);
        return;
    }
    TqsValue::AddChild(node);
}

void TqsVariableValue::RemoveChild(TqsRelative* node)
{
    // Unlike setInnerValue, detaching the inner value releases it without deleting it, so whoever
    // removes it keeps the object.
    if (node == m_inner) {
        release(node);
        m_inner = nullptr;
        m_innerType = dtNone;
        m_innerData = nullptr;
        return;
    }
    TqsValue::RemoveChild(node);
}

int TqsVariableValue::GetAllChildCount() const
{
    return TqsValue::GetAllChildCount() + (m_inner ? 1 : 0);
}

// The inner value comes after the inherited children: with 2 inherited children, index 2 gives
// m_inner, and so does any larger index.
TqsRelative* TqsVariableValue::GetAllChildForIndex(int index) const
{
    const int inherited = TqsValue::GetAllChildCount();
    return index < inherited ? TqsValue::GetAllChildForIndex(index) : m_inner;
}

QByteArray TqsVariableValue::AsString()
{
    // Gives "X: 5" for a variable X holding 5, and "X: " when there is no inner value.
    return VarName + ": " + (m_inner ? m_inner->AsString() : QByteArray());
}

void TqsVariableValue::Clone(TqsValue* source)
{
    TqsValue::Clone(source);
    auto* variable = dynamic_cast<TqsVariableValue*>(source);
    if (!variable)
        return;
    VarName = variable->VarName;
    // The source's inner value is cloned rather than shared, so each variable frees only its own.
    setInnerValue(qsCloneValue(variable->m_inner));
}

TqsValue* TqsVariableValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    // With no inner value these operations return nullptr, so callers must be ready for a missing
    // result.
    return m_inner ? m_inner->CombineValue(right, op) : nullptr;
}

TqsValue* TqsVariableValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    return m_inner ? m_inner->CompareValue(right, op) : nullptr;
}

bool TqsVariableValue::ReadOnly()
{
    return m_inner ? m_inner->ReadOnly() : false;
}

void TqsVariableValue::SetValue(TqsValue* value)
{
    // isWritable already requires m_inner, so the dereference has a value. Passing the inner value
    // itself is ignored, which avoids copying a value onto itself.
    if (isWritable() && value != m_inner)
        m_inner->SetValue(value);
}

void TqsVariableValue::Initialize()
{
    TqsValue::Initialize();
    if (m_inner)
        m_inner->Initialize();
}

void TqsVariableValue::Notify(TqsCommunicator* communicator, int operation)
{
    TqsValue::Notify(communicator, operation);
    // Only value-changed notices from another communicator are copied in. Skipping the inner value
    // and the variable itself keeps a change from being written back to its own source.
    if (operation != opValueChanged || !m_inner || communicator == m_inner || communicator == this)
        return;
    if (auto* value = dynamic_cast<TqsValue*>(communicator))
        m_inner->SetValue(value);
}

bool TqsVariableValue::readStringProperty(const QByteArray& name, QByteArray& out) const
{
    // "VarName" is the only property answered here, and the name match is case-sensitive.
    if (name != "VarName")
        return false;
    out = VarName;
    return true;
}

void qsStoreScalar(TqsVariableValue* variable, const TqsScalar& scalar, TqsValue* context)
{
    TqsValue* inner = variable->innerValue();
    if (!inner)
        return;
    void* data = variable->innerData();
    // Integer and Boolean scalars are written straight into the cached storage when the inner type
    // matches, which avoids building a temporary value; listeners are then told of the change.
    if (data && scalar.kind == TqsScalar::Integer && variable->innerType() == dtInteger) {
        *static_cast<qint32*>(data) = scalar.integer;
        inner->notifyValueChanged();
    } else if (data && scalar.kind == TqsScalar::Boolean && variable->innerType() == dtBoolean) {
        *static_cast<bool*>(data) = scalar.boolean;
        inner->notifyValueChanged();
    } else if (TqsValue* value = qsMaterialize(context, scalar); value && value != inner) {
        inner->SetValue(value);
    }
}

TqsVariableValue* qsDataTypeToVariable(const QByteArray& name, TqsDataType type)
{
    TqsValue* value = nullptr;
    // Types that qsDataTypeToValue cannot build, such as the class types, give nullptr rather than
    // an empty variable.
    if (!qsDataTypeToValue(type, value))
        return nullptr;
    return new TqsVariableValue(name, value);
}

TqsVariableValue* qsDataTypeToReadOnlyVariable(const QByteArray& name, TqsDataType type)
{
    TqsVariableValue* variable = qsDataTypeToVariable(name, type);
    if (variable) {
        // Both flags are set, and isWritable checks each of them, so SetValue is blocked.
        // qsStoreScalar still writes, because it does not go through that check.
        variable->IsReadOnly = true;
        variable->innerValue()->IsReadOnly = true;
    }
    return variable;
}

} // namespace cave::qs
