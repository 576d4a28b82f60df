// Property values and the chain builder.
#include "qsPropertyValue.h"

#include "qsClassManager.h"
#include "qsMethodCall.h"
#include "qsProgram.h"
#include "qsToken.h"

namespace cave::qs {

TqsPropertyValue::~TqsPropertyValue()
{
    // The holder is owned by this node and freed here.
    delete m_holder;
    m_holder = nullptr;
}

void TqsPropertyValue::setHolder(TqsValue* holder)
{
    // The holder is not assigned directly. Tagging it as a Statement child is what lets AddChild
    // below recognise it as the holder rather than as the chain.
    holder->setChildTypeValue(child::Statement);
    holder->SetParent(this);
}

void TqsPropertyValue::AddChild(TqsRelative* node)
{
    // A Statement child that is a value replaces the holder, and the old holder is deleted. Every
    // other child, such as the chain, goes to the resolver base.
    if (node->ChildType() == child::Statement && node->asValue()) {
        delete m_holder;
        m_holder = node->asValue();
        adopt(node);
        return;
    }
    TqsObjectResolver::AddChild(node);
}

void TqsPropertyValue::RemoveChild(TqsRelative* node)
{
    // Removing the holder releases it without deleting it. The caller then owns it.
    if (node == m_holder) {
        m_holder = nullptr;
        release(node);
        return;
    }
    TqsObjectResolver::RemoveChild(node);
}

int TqsPropertyValue::GetAllChildCount() const
{
    return TqsObjectResolver::GetAllChildCount() + (m_holder ? 1 : 0);
}

TqsRelative* TqsPropertyValue::GetAllChildForIndex(int index) const
{
    const int inherited = TqsObjectResolver::GetAllChildCount();
    // The holder comes after the inherited children. With one inherited child, index 0 is that
    // child and index 1 is the holder.
    return index < inherited ? TqsObjectResolver::GetAllChildForIndex(index) : m_holder;
}

TqsObjectRef TqsPropertyValue::instance()
{
    // This is the object whose property this node is, taken from the parent node, not the
    // property's own value.
    return qsInstanceOfNode(parent());
}

QByteArray TqsPropertyValue::chainClass() const
{
    // The rest of the chain is compiled against the holder's class. In "Label1.Font.Bold", Bold is
    // looked up in the class of the Font holder.
    return qsClassOfNode(m_holder);
}

void TqsPropertyValue::Build(TqsProgram* program, TqsToken* token)
{
    if (!m_holder)
        return;
    // The holder reads whatever follows the property name, up to the same end tokens as this node.
    m_holder->setEndTokens(endTokens());
    m_holder->Build(program, token);
}

bool TqsPropertyValue::readProperty()
{
    // Fills the holder with the property's current value. Returns false when there is no holder or
    // when the class manager refuses the read.
    return m_holder && TqsClassManager::GetPropValue(instance(), PropertyName, m_holder);
}

TqsValue* TqsPropertyValue::GetValue()
{
    // A failed read is ignored, so the holder keeps whatever value it held before.
    readProperty();
    return m_holder ? m_holder->GetValue() : nullptr;
}

void* TqsPropertyValue::GetPointerToValue()
{
    TqsValue* value = GetValue();
    // Returns nullptr when the value is this node itself, which prevents endless recursion.
    return value && value != this ? value->GetPointerToValue() : nullptr;
}

TqsDataType TqsPropertyValue::DataType()
{
    return m_holder ? m_holder->DataType() : dtNone;
}

bool TqsPropertyValue::ReadOnly()
{
    auto* holderResolver = dynamic_cast<TqsObjectResolver*>(m_holder);
    // When the holder carries a chain, writability belongs to the chain's end. "Label1.Font.Bold
    // := True" writes Bold, so whether Font itself is writable does not matter.
    if (holderResolver && holderResolver->chain())
        return holderResolver->chain()->ReadOnly();
    return !m_holder || m_holder->IsReadOnly;
}

void TqsPropertyValue::SetValue(TqsValue* value)
{
    if (!m_holder)
        return;
    auto* holderResolver = dynamic_cast<TqsObjectResolver*>(m_holder);
    if (holderResolver && holderResolver->chain()) {
        // With a chain, the property itself is never written. The write goes down the holder's
        // chain, which needs the fresh object that this read provides.
        readProperty(); // the object the rest of the chain works on
        m_holder->SetValue(value);
        return;
    }
    if (m_holder->IsReadOnly)
        return;
    // Without a chain, the property is written on the parent's object. A read-only holder makes
    // the write a silent no-op.
    TqsClassManager::SetPropValue(instance(), PropertyName, value);
}

TqsValue* TqsPropertyValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    TqsValue* value = GetValue();
    return value ? value->CombineValue(right, op) : nullptr;
}

TqsValue* TqsPropertyValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    TqsValue* value = GetValue();
    return value ? value->CompareValue(right, op) : nullptr;
}

QByteArray TqsPropertyValue::AsString()
{
    TqsValue* value = GetValue();
    return value ? value->AsString() : QByteArray();
}

namespace {

bool buildCall(TqsProgram* program, TqsValue* parent, TqsMethodCall* call, TqsToken* token, TqsTokens ends)
{
    call->setChildTypeValue(child::PropertyChain);
    call->SetParent(parent);
    call->setEndTokens(ends);
    call->Build(program, token);
    // Success means the program recorded no syntax error while the call was being built.
    return !program->GetSyntaxError();
}

} // namespace

bool qsBuildPropertyChain(TqsProgram* program, TqsValue* parent, const QByteArray& className, TqsTokens ends)
{
    TqsToken* prior = program->lastToken();
    TqsToken* token = program->NextToken();
    // One identifier or type name must follow the ".". Otherwise an error is reported and false is
    // returned.
    if (program->CheckForError(token, prior, -1, {ttIdentifier, ttType}))
        return false;
    const QByteArray name = token->GetAsString();
    // The class manager returns either a method call or a typed holder for `name` in `className`.
    // Which of the two comes back decides the kind of chain node built below.
    TqsValue* value = TqsClassManager::GetPropAccessValue(className, name);
    if (!value) {
        program->TokenToSyntaxError(token, {ttIdentifier}, -1); // "Expected"
        return false;
    }
    if (auto* call = dynamic_cast<TqsMethodCall*>(value))
        return buildCall(program, parent, call, token, ends);
    auto* property = new TqsPropertyValue;
    property->PropertyName = name;
    property->setHolder(value);
    property->setChildTypeValue(child::PropertyChain);
    property->SetParent(parent);
    property->setEndTokens(ends);
    property->Build(program, token);
    return !program->GetSyntaxError();
}

bool qsBuildDefaultPropertyChain(TqsProgram* program, TqsValue* parent, const QByteArray& className, TqsTokens ends)
{
    TqsPropRec rec;
    if (!TqsClassManager::GetDefaultPropRec(className, rec)) {
        // When the class has no default indexed property, the error is reported at the peeked "["
        // as an expected ".".
        program->TokenToSyntaxError(program->peekToken(), {ttPeriod}, -1); // "Expected"
        return false;
    }
    // The call reads its own "[" and "]".
    TqsMethodCall* call = TqsClassManager::CreateMethodValueFromPropRec(className, rec);
    // The build starts from the last token read, so the "[" is still the next token for the call
    // to read.
    return buildCall(program, parent, call, program->lastToken(), ends);
}

bool qsBuildChainAfter(TqsProgram* program, TqsValue* parent, const QByteArray& className, TqsTokens ends)
{
    // The next token is peeked, not consumed: "[" selects the default property, "." is consumed
    // before the name is read, and anything else means there is no chain.
    TqsToken* next = program->peekToken();
    if (next && next->tokenType() == ttLBracket)
        return qsBuildDefaultPropertyChain(program, parent, className, ends);
    if (!next || next->tokenType() != ttPeriod)
        return true;
    program->NextToken();
    return qsBuildPropertyChain(program, parent, className, ends);
}

} // namespace cave::qs
