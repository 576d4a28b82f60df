// Method calls through the class manager.
#include "qsMethodCall.h"

#include "qsClassManager.h"
#include "qsExpression.h"
#include "qsObjectValue.h"
#include "qsProgram.h"
#include "qsPropertyValue.h"
#include "qsToken.h"
#include "qsVariableValue.h"

namespace cave::qs {

// The record decides how the call parses. A constructor counts as a function even without a
// declared result, so the call yields the new object.
TqsMethodCall::TqsMethodCall(const TqsPropRec& record, const QByteArray& className)
    : m_record(record), m_className(className)
{
    ProgramName = record.name;
    ProgramType = record.hasResult() || isConstructor() ? ttFunction : ttProcedure;
    // Indexed properties take their arguments in square brackets instead of round ones, as in
    // "List.Items[0]".
    if (record.kind == TqsPropKind::AccessSpecifier) {
        m_openToken = ttLBracket;
        m_closeToken = ttRBracket;
    }
}

TqsMethodCall::~TqsMethodCall()
{
    // The chain child belongs to the call, so it is deleted here.
    delete m_chain;
    m_chain = nullptr;
}

void TqsMethodCall::AddChild(TqsRelative* node)
{
    // A property chain is kept apart from the inherited children. It replaces any earlier chain,
    // deleting it first, and is counted as the last child.
    if (node->ChildType() == child::PropertyChain) {
        delete m_chain;
        m_chain = node->asValue();
        adopt(node);
        return;
    }
    TqsProgramCallValue::AddChild(node);
}

void TqsMethodCall::RemoveChild(TqsRelative* node)
{
    // Releasing the chain does not delete it. The caller takes it back.
    if (node == m_chain) {
        m_chain = nullptr;
        release(node);
        return;
    }
    TqsProgramCallValue::RemoveChild(node);
}

int TqsMethodCall::GetAllChildCount() const
{
    return TqsProgramCallValue::GetAllChildCount() + (m_chain ? 1 : 0);
}

TqsRelative* TqsMethodCall::GetAllChildForIndex(int index) const
{
    const int inherited = TqsProgramCallValue::GetAllChildCount();
    // Any index past the inherited children answers the chain. With 2 inherited children, index 2
    // gives the chain.
    return index < inherited ? TqsProgramCallValue::GetAllChildForIndex(index) : m_chain;
}

TqsObjectRef TqsMethodCall::target()
{
    return isConstructor() ? TqsObjectRef() : qsInstanceOfNode(parent());
}

void TqsMethodCall::Build(TqsProgram* program, TqsToken* token)
{
    TqsProgramCallValue::Build(program, token);
    // A chain is built only after a clean build, and only when the result has a class type. That
    // result's typeName resolves the members that follow.
    if (program->GetSyntaxError())
        return;
    if (GetResultValue() && qsIsClassType(GetResultValue()->DataType()))
        qsBuildChainAfter(program, this, m_record.typeName, endTokens());
}

void TqsMethodCall::passArguments()
{
    // Only min(arguments, declared parameters) are copied. Extra arguments are ignored, and
    // missing ones leave their parameters as they were.
    for (int i = 0; i < argumentCount() && i < declaredCount(); ++i)
        qsStoreScalar(declared(i), argument(i)->evalScalar(), this);
}

void TqsMethodCall::returnVarArguments()
{
    for (int i = 0; i < declaredCount(); ++i) {
        // Only var parameters are written back. An argument that is not a variable gives no target
        // and is skipped.
        if (i < m_record.params.size() && m_record.params[i].isVar) {
            if (TqsVariableValue* variable = argumentVariable(i))
                variable->SetValue(declared(i)->innerValue());
        }
    }
}

bool TqsMethodCall::run(bool get)
{
    if (m_evaluating)
        return false; // a call already being evaluated answers nothing
    m_evaluating = true;
    // Clears the evaluating flag on every exit, including a throw from CallMethod.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_evaluating};
    passArguments();
    // Declared after passArguments, so parameter texts are released on every exit once they were
    // passed, even when the call fails.
    struct Release {
        TqsMethodCall& call;
        ~Release() { call.releaseParameterTexts(); }
    } release{*this};
    // When the class manager runs nothing, var arguments are not written back.
    if (!TqsClassManager::CallMethod(target(), get, *this))
        return false;
    returnVarArguments();
    return true;
}

void TqsMethodCall::releaseParameterTexts()
{
    for (int i = 0; i < declaredCount(); ++i)
        qsReleaseText(declared(i));
}

TqsScalar TqsMethodCall::evalScalar()
{
    // A call that did not run yields an empty scalar. With a chain, the chain's value is the
    // result, not the call's own.
    if (!run(true))
        return TqsScalar();
    if (m_chain)
        return TqsScalar::ofValue(m_chain->GetValue());
    TqsValue* result = GetResultValue();
    return TqsScalar::ofValue(result ? result->GetValue() : nullptr);
}

TqsValue* TqsMethodCall::GetValue()
{
    return qsMaterialize(this, evalScalar());
}

void* TqsMethodCall::GetPointerToValue()
{
    TqsValue* value = GetValue();
    return value ? value->GetPointerToValue() : nullptr;
}

TqsDataType TqsMethodCall::DataType()
{
    if (m_chain)
        return m_chain->DataType();
    return TqsProgramCallValue::DataType();
}

bool TqsMethodCall::ReadOnly()
{
    if (m_chain)
        return m_chain->ReadOnly();
    // Without a chain, only access specifiers (indexed properties) can be assigned.
    return m_record.kind != TqsPropKind::AccessSpecifier;
}

void TqsMethodCall::SetValue(TqsValue* value)
{
    if (m_chain) {
        // With a chain, the call is first read to reach its object, and the assignment then goes
        // through the chain.
        if (run(true))
            m_chain->SetValue(value);
        return;
    }
    auto* result = static_cast<TqsVariableValue*>(GetResultValue());
    if (!result || ReadOnly())
        return;
    // The value is stored into the result first, so that run(false) hands it to the class manager
    // to write.
    qsStoreScalar(result, TqsScalar::ofValue(value), this);
    run(false);
}

} // namespace cave::qs
