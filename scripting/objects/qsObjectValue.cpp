// Object and class values.
#include "qsObjectValue.h"

#include "qsClassManager.h"
#include "qsErrors.h"
#include "qsMethodCall.h"
#include "qsProgram.h"
#include "qsPropertyValue.h"
#include "qsToken.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"
#include "qsVariant.h"

namespace cave::qs {

namespace {

bool isNil(const QByteArray& name)
{
    // Compared with qsSameName, so "nil" matches under that function's rules for names.
    return qsSameName(name, "nil");
}

TqsValue* booleanResult(TqsValue* context, bool b)
{
    // The throw-away bin of `context` takes ownership of the new value.
    return context->AddToThrowAwayBin(qsNewBooleanValue(b));
}

// The class a value names on the right of "is" ("" when it names none).
QByteArray classOfOperand(TqsValue* value)
{
    // A variable is unwrapped first, and only a class value names a class. In "x is TList" the
    // right side is TList's class value.
    if (auto* variable = dynamic_cast<TqsVariableValue*>(value))
        value = variable->innerValue();
    if (auto* cls = dynamic_cast<TqsClassValue*>(value))
        return cls->className();
    return QByteArray();
}

} // namespace

// ---- resolver ---------------------------------------------------------------------------

void TqsObjectResolver::AddChild(TqsRelative* node)
{
    // Same rule as for method calls: a new chain replaces and deletes the old one and is listed as
    // the last child.
    if (node->ChildType() == child::PropertyChain) {
        delete m_chain;
        m_chain = static_cast<TqsValue*>(node);
        adopt(node);
        return;
    }
    TqsValue::AddChild(node);
}

void TqsObjectResolver::RemoveChild(TqsRelative* node)
{
    if (node == m_chain) {
        m_chain = nullptr;
        release(node);
        return;
    }
    TqsValue::RemoveChild(node);
}

int TqsObjectResolver::GetAllChildCount() const
{
    return TqsValue::GetAllChildCount() + (m_chain ? 1 : 0);
}

TqsRelative* TqsObjectResolver::GetAllChildForIndex(int index) const
{
    const int inherited = TqsValue::GetAllChildCount();
    return index < inherited ? TqsValue::GetAllChildForIndex(index) : m_chain;
}

void TqsObjectResolver::buildChain(TqsProgram* program)
{
    // chainClass() is the class the members after this value are looked up in.
    qsBuildChainAfter(program, this, chainClass(), endTokens());
}

// ---- object value -----------------------------------------------------------------------

TqsObjectValue::TqsObjectValue(const QByteArray& className) : m_className(className)
{
}

TqsObjectValue::~TqsObjectValue()
{
    delete m_chain;
    m_chain = nullptr;
    // Leaving the source drops this value from its notify list, so the source never notifies a
    // freed value.
    setSource(nullptr);
}

void TqsObjectValue::setNamedObject(const QByteArray& name, TqsHandle handle)
{
    m_named = name;
    ObjectName = name;
    m_handle = handle;
}

void TqsObjectValue::setSource(TqsValue* source)
{
    if (m_source)
        m_source->RemoveNotify(this);
    m_source = source;
    if (m_source)
        m_source->AddNotify(this);
}

void TqsObjectValue::Notify(TqsCommunicator* communicator, int operation)
{
    // When the source goes away, the pointer is dropped so that instance() does not use it.
    if (communicator == m_source && operation == opRemove)
        m_source = nullptr;
    TqsObjectResolver::Notify(communicator, operation);
}

TqsObjectRef TqsObjectValue::instance()
{
    // A value named nil never holds an object.
    if (isNil(ObjectName))
        return {};
    // A value with a source reads the source's object live. Otherwise its handle is resolved in
    // the table.
    TqsObjectRef ref = m_source ? qsObjectOfValue(m_source) : TqsObjectTable::resolve(m_handle);
    // Raises only for a handle that was given out and later freed. An unset handle (0) quietly
    // gives an empty reference.
    if (!ref && !m_source && TqsObjectTable::isGone(m_handle)) // never another object at its address
        throw ECodeError(QStringLiteral("Object no longer exists: %1")
                             .arg(QString::fromUtf8(m_named.isEmpty() ? m_className : m_named)));
    // After "as TClass", an object outside that class answers as no object.
    if (ref && !m_asClass.isEmpty() && !TqsRttiRegistry::inheritsFrom(ref.className, m_asClass))
        return {};
    return ref;
}

void TqsObjectValue::setHandle(TqsHandle handle)
{
    m_handle = handle;
    notifyValueChanged();
}

void TqsObjectValue::Build(TqsProgram* program, TqsToken*)
{
    // Reads an optional "as TClass". An unknown class is syntax error 9, and the class's
    // registered spelling is stored.
    TqsToken* next = program->peekToken();
    if (next && next->tokenType() == ttAs) {
        program->NextToken();
        TqsToken* cls = program->NextToken();
        QByteArray canonical;
        if (!cls || !TqsRttiRegistry::isClass(cls->GetAsString(), &canonical)) {
            program->TokenToSyntaxError(cls, TqsTokens(), 9);
            return;
        }
        m_asClass = canonical;
    }
    buildChain(program);
}

QByteArray TqsObjectValue::AsString()
{
    if (m_chain)
        return m_chain->GetValue() ? m_chain->GetValue()->AsString() : QByteArray();
    const TqsObjectRef ref = instance();
    if (!ref)
        return QByteArray();
    TqsPropRec rec;
    // A readable, non-empty String property "Name" wins. Otherwise the class name is shown, so an
    // unnamed list answers its class name.
    if (TqsClassManager::GetPropRec(ref.className, "Name", rec) && rec.type == dtString) {
        TqsValue* name = qsNewStringValue(QByteArray());
        const bool read = TqsClassManager::GetPropValue(ref, "Name", name);
        const QByteArray text = read ? *static_cast<QByteArray*>(name->GetPointerToValue()) : QByteArray();
        delete name;
        if (!text.isEmpty())
            return text;
    }
    return ref.className;
}

void TqsObjectValue::Clone(TqsValue* source)
{
    TqsValue::Clone(source);
    if (auto* other = dynamic_cast<TqsObjectValue*>(source)) {
        m_className = other->m_className;
        m_asClass = other->m_asClass;
        m_named = other->m_named;
        ObjectName = other->ObjectName;
        // A source-following original gives the copy the handle its source resolves now. The copy
        // does not go on following that source.
        m_handle = other->m_source ? other->instance().handle : other->m_handle;
    }
}

TqsValue* TqsObjectValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    if (m_chain) {
        TqsValue* value = m_chain->GetValue();
        return value ? value->CompareValue(right, op) : nullptr;
    }
    const TqsObjectRef ref = instance();
    // For "is", a right side that names no class gives no result. A missing object gives false.
    if (op == ttIs) {
        const QByteArray cls = classOfOperand(right);
        if (cls.isEmpty())
            return nullptr;
        return booleanResult(this, ref && TqsRttiRegistry::inheritsFrom(ref.className, cls));
    }
    if (op != ttEqual && op != ttNe)
        return nullptr;
    const TqsObjectRef other = qsObjectOfValue(right);
    if (!ref || !other)
        return nullptr; // no object on a side: no result
    // Objects are equal only when their handles are equal. Two variables holding one handle give
    // true for "=" and false for "<>".
    return booleanResult(this, (ref.handle == other.handle) == (op == ttEqual));
}

TqsDataType TqsObjectValue::DataType()
{
    return m_chain ? m_chain->DataType() : dtObject;
}

void* TqsObjectValue::GetPointerToValue()
{
    if (m_chain)
        return nullptr;
    // Refreshed from instance() so that the pointer shows the live handle. With no object it is
    // qsNoHandle.
    m_handle = instance().handle;
    return &m_handle;
}

TqsValue* TqsObjectValue::GetValue()
{
    return m_chain ? m_chain->GetValue() : this;
}

bool TqsObjectValue::ReadOnly()
{
    if (m_chain)
        return m_chain->ReadOnly();
    // Named objects are never writable.
    return IsReadOnly || !m_named.isEmpty();
}

void TqsObjectValue::SetValue(TqsValue* value)
{
    if (m_chain) {
        m_chain->SetValue(value);
        return;
    }
    // Order matters: a chain takes the value first, a named or read-only value ignores it, and a
    // source-following value passes it on.
    if (!m_named.isEmpty() || IsReadOnly)
        return;
    if (m_source) {
        m_source->SetValue(value);
        return;
    }
    const TqsObjectRef ref = qsObjectOfValue(value);
    // No object (nil) passes this check and stores qsNoHandle.
    if (ref && !TqsRttiRegistry::inheritsFrom(ref.className, m_className))
        return; // an object of another class is not stored
    m_handle = ref.handle;
    TqsValue::SetValue(value);
}

void TqsObjectValue::Initialize()
{
    TqsObjectResolver::Initialize();
    // Named values keep their handle across runs. Others start with no object, and a chain
    // statement is reset too.
    if (m_named.isEmpty())
        m_handle = qsNoHandle;
    if (m_chain)
        if (TqsStatement* s = m_chain->asStatement())
            s->Initialize();
}

// ---- class value ------------------------------------------------------------------------

TqsClassValue::TqsClassValue(const QByteArray& className) : m_className(className), m_result(className)
{
}

TqsClassValue::~TqsClassValue()
{
    // The class value owns both its chain and its cast argument.
    delete m_chain;
    m_chain = nullptr;
    delete m_castArgument;
    m_castArgument = nullptr;
}

void TqsClassValue::AddChild(TqsRelative* node)
{
    // The cast argument in "TClass(x)" is kept apart from the ordinary children.
    if (node->ChildType() == child::CastArgument) {
        delete m_castArgument;
        m_castArgument = static_cast<TqsValue*>(node);
        adopt(node);
        return;
    }
    TqsObjectResolver::AddChild(node);
}

void TqsClassValue::RemoveChild(TqsRelative* node)
{
    if (node == m_castArgument) {
        m_castArgument = nullptr;
        release(node);
        return;
    }
    TqsObjectResolver::RemoveChild(node);
}

// TClass(object) [chain] | TClass.chain
void TqsClassValue::Build(TqsProgram* program, TqsToken*)
{
    // Parses "TClass(x)". A name that is no value is syntax error 9 when it is a type name, and 11
    // otherwise.
    TqsToken* next = program->peekToken();
    if (next && next->tokenType() == ttLParen) {
        program->NextToken();
        TqsToken* name = program->NextToken();
        TqsValue* argument = nullptr;
        if (!name || !program->IsValue(name->GetAsString(), argument)) {
            program->TokenToSyntaxError(name, TqsTokens(), name && name->tokenType() == ttType ? 9 : 11);
            return;
        }
        // A reference argument is wrapped in an object value that follows it, so the cast reads
        // its current object.
        if (argument->IsReference) {
            auto* access = new TqsObjectValue(qsClassOfNode(argument));
            access->setSource(argument);
            argument = access;
        }
        // Marked CastArgument, the kind AddChild keeps in m_castArgument. The argument's build
        // stops at ")".
        argument->setChildTypeValue(child::CastArgument);
        argument->SetParent(this);
        argument->setEndTokens({ttRParen});
        argument->Build(program, name);
        if (program->GetSyntaxError())
            return;
        TqsToken* prior = program->lastToken();
        // The closing ")" is required after the argument.
        if (program->CheckForError(program->NextToken(), prior, -1, {ttRParen}))
            return;
    }
    buildChain(program);
}

TqsHandle TqsClassValue::castObject()
{
    // Guards against a cast that reaches itself. A throw clears the flag before passing on.
    if (!m_castArgument || m_evaluating)
        return qsNoHandle;
    m_evaluating = true;
    TqsObjectRef ref;
    try {
        ref = qsObjectOfValue(m_castArgument);
    } catch (...) {
        m_evaluating = false;
        throw;
    }
    m_evaluating = false;
    // The cast passes for SimpleTypeCast, for TObject, or for a subclass. Otherwise m_result holds
    // no object.
    const bool passes = ref && (SimpleTypeCast || qsSameName(m_className, "TObject") ||
                                TqsRttiRegistry::inheritsFrom(ref.className, m_className));
    return passes ? ref.handle : qsNoHandle;
}

TqsObjectRef TqsClassValue::instance()
{
    // Each call recomputes m_result's handle from the cast argument, so it follows changes to that
    // argument.
    if (m_castArgument)
        m_result.setHandle(castObject());
    return m_result.instance();
}

TqsValue* TqsClassValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    // Only "as" combines. A failed cast still yields an object value, but one with no object,
    // owned by the throw-away bin.
    if (op != ttAs)
        return nullptr;
    const TqsObjectRef ref = qsObjectOfValue(right);
    auto* result = new TqsObjectValue(m_className);
    if (ref && (SimpleTypeCast || qsSameName(m_className, "TObject") ||
                TqsRttiRegistry::inheritsFrom(ref.className, m_className)))
        result->setHandle(ref.handle);
    return AddToThrowAwayBin(result);
}

TqsValue* TqsClassValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    if (m_chain) {
        TqsValue* value = m_chain->GetValue();
        return value ? value->CompareValue(right, op) : nullptr;
    }
    // Called for its effect: m_result gets its current handle before comparing.
    instance();
    return m_result.CompareValue(right, op);
}

TqsDataType TqsClassValue::DataType()
{
    if (m_chain)
        return m_chain->DataType();
    // A cast yields an object, while a bare class name is a class value.
    return m_castArgument ? dtObject : dtClass;
}

TqsValue* TqsClassValue::GetValue()
{
    // Refreshes the cast result before the chain or m_result is read.
    if (m_castArgument)
        instance();
    if (m_chain)
        return m_chain->GetValue();
    return m_castArgument ? static_cast<TqsValue*>(&m_result) : this;
}

void TqsClassValue::SetValue(TqsValue* value)
{
    if (m_chain) {
        // Without a chain, assigning to a class value does nothing.
        instance();
        m_chain->SetValue(value);
    }
}

// ---- helpers ----------------------------------------------------------------------------

TqsObjectRef qsInstanceOfNode(TqsRelative* node)
{
    if (auto* resolver = dynamic_cast<TqsObjectResolver*>(node))
        return resolver->instance();
    // For other program calls, the object comes from their result value.
    if (auto* call = dynamic_cast<TqsProgramCallValue*>(node))
        return qsObjectOfValue(call->GetResultValue());
    return {};
}

QByteArray qsClassOfNode(TqsRelative* node)
{
    // A variable is unwrapped first. Any node without a known class answers TObject.
    if (auto* variable = dynamic_cast<TqsVariableValue*>(node))
        node = variable->innerValue();
    if (auto* object = dynamic_cast<TqsObjectValue*>(node))
        return object->declaredClass();
    if (auto* resolver = dynamic_cast<TqsObjectResolver*>(node))
        return resolver->chainClass();
    if (auto* call = dynamic_cast<TqsMethodCall*>(node))
        return call->record().typeName;
    return QByteArrayLiteral("TObject");
}

TqsObjectRef qsObjectOfValue(TqsValue* value)
{
    if (!value)
        return {};
    // Variables are followed down to the value they hold.
    if (auto* variable = dynamic_cast<TqsVariableValue*>(value))
        return qsObjectOfValue(variable->innerValue());
    if (auto* resolver = dynamic_cast<TqsObjectResolver*>(value)) {
        if (!resolver->chain())
            return resolver->instance();
        return qsObjectOfValue(resolver->GetValue());
    }
    if (auto* call = dynamic_cast<TqsProgramCallValue*>(value))
        return qsObjectOfValue(call->GetValue() == call ? nullptr : call->GetValue());
    if (value->DataType() == dtVariant) {
        const auto* v = static_cast<const QVariant*>(value->GetPointerToValue());
        // Only a non-empty integral Variant is looked up as a handle. Values below kFirstHandle,
        // such as 32-bit integers, never resolve.
        if (!v || isNullOrEmpty(*v) || !isIntegralKind(variantKind(*v)))
            return {};
        return TqsObjectTable::resolve(variantToInt64(*v)); // only a live handle resolves
    }
    return {}; // an Integer never names an object
}

} // namespace cave::qs
