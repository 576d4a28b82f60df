// Calls: argument lists and the common value behaviour.
#include "qsProgramCallValue.h"

#include "qsExpression.h"
#include "qsProgram.h"
#include "qsToken.h"
#include "qsVariableValue.h"

#include <algorithm>

namespace cave::qs {

TqsProgramCallValue::TqsProgramCallValue()
{
    setOrderedChildren(true);
}

TqsProgramCallValue::~TqsProgramCallValue()
{
    // Swapping first leaves m_arguments empty, so a RemoveChild or Notify reached while an
    // argument is released or deleted finds nothing to erase, and the loop walks its own copy,
    // last argument first.
    std::vector<TqsExpression*> doomed;
    doomed.swap(m_arguments);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        release(*it);
        delete *it;
    }
    SetResultValue(nullptr);
}

void TqsProgramCallValue::AddChild(TqsRelative* node)
{
    // Only CallArgument children that are expressions join m_arguments; any other child, or a
    // non-expression marked CallArgument, goes to the base list.
    if (node->ChildType() == child::CallArgument) {
        if (auto* argument = dynamic_cast<TqsExpression*>(node)) {
            m_arguments.push_back(argument);
            adopt(node);
            // Registering for notification lets Notify drop the argument from m_arguments when it
            // is removed elsewhere.
            AddNotify(argument);
            return;
        }
    }
    TqsValue::AddChild(node);
}

void TqsProgramCallValue::RemoveChild(TqsRelative* node)
{
    // An argument is only erased and released here, not deleted.
    auto it = std::find(m_arguments.begin(), m_arguments.end(), node);
    if (it != m_arguments.end()) {
        m_arguments.erase(it);
        release(node);
        return;
    }
    TqsValue::RemoveChild(node);
}

void TqsProgramCallValue::Notify(TqsCommunicator* communicator, int operation)
{
    TqsValue::Notify(communicator, operation);
    // The base class handles every notification first; only removals can leave a stale pointer in
    // m_arguments.
    if (operation != opRemove)
        return;
    auto it = std::find(m_arguments.begin(), m_arguments.end(), communicator);
    if (it != m_arguments.end())
        m_arguments.erase(it);
}

int TqsProgramCallValue::GetAllChildCount() const
{
    return TqsValue::GetAllChildCount() + argumentCount();
}

TqsRelative* TqsProgramCallValue::GetAllChildForIndex(int index) const
{
    // Inherited children come first, then arguments: with 2 inherited and 3 arguments, index 3
    // answers m_arguments[1].
    const int inherited = TqsValue::GetAllChildCount();
    return index < inherited ? TqsValue::GetAllChildForIndex(index) : m_arguments[size_t(index - inherited)];
}

TqsVariableValue* TqsProgramCallValue::declared(int index) const
{
    // Declared parameters are the ordinary children, in the order addDeclared attached them as
    // Statement children.
    return static_cast<TqsVariableValue*>(GetChildForIndex(index));
}

void TqsProgramCallValue::addDeclared(TqsVariableValue* parameter)
{
    parameter->setChildTypeValue(child::Statement);
    parameter->SetParent(this);
}

TqsVariableValue* TqsProgramCallValue::argumentVariable(int index) const
{
    // Past the last argument, or when the argument's single value is not a variable, the answer is
    // nullptr.
    if (index >= argumentCount())
        return nullptr;
    return dynamic_cast<TqsVariableValue*>(m_arguments[size_t(index)]->singleValue());
}

// Every argument begins at its own first token (after "(" or ","), so a ")" ends it only at
// its own parenthesis depth 0.
void TqsProgramCallValue::Build(TqsProgram* program, TqsToken*)
{
    const int count = declaredCount();
    // With no declared parameters no tokens are read, so the call takes no parentheses.
    if (count == 0)
        return;
    TqsToken* prior = program->lastToken();
    TqsToken* token = program->NextToken();
    if (program->CheckForError(token, prior, -1, {m_openToken}))
        return;
    for (int i = 0; i < count; ++i) {
        prior = program->lastToken();
        token = program->NextToken();
        // The token stream ended where an argument should start; the error names the operand
        // tokens.
        if (!token) {
            program->CheckForError(token, prior, -1, TqsExpression::operandSet());
            return;
        }
        auto* argument = new TqsExpression;
        argument->AllowAssignment = false;
        // Each argument is typed by its matching declared parameter and stops at a comma or the
        // closing token.
        argument->ReturnDataType = declared(i)->DataType();
        argument->setEndTokens({ttComma, m_closeToken});
        argument->setChildTypeValue(child::CallArgument);
        argument->SetParent(this);
        argument->Build(program, token);
        if (program->GetSyntaxError())
            return;
        prior = program->lastToken();
        token = program->NextToken();
        // With count 2, a comma must follow argument 0 and the closing token must follow argument
        // 1.
        const TqsTokens expected = i + 1 < count ? TqsTokens{ttComma} : TqsTokens{m_closeToken};
        if (program->CheckForError(token, prior, -1, expected))
            return;
    }
}

TqsDataType TqsProgramCallValue::DataType()
{
    TqsValue* result = GetResultValue();
    return result ? result->DataType() : dtNone;
}

TqsValue* TqsProgramCallValue::GetValue()
{
    return qsMaterialize(this, evalScalar());
}

TqsValue* TqsProgramCallValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    // Only a function call has a value to combine or compare; the value != this check keeps the
    // call from handing the operation back to itself.
    if (ProgramType != ttFunction)
        return nullptr;
    TqsValue* value = GetValue();
    return value && value != this ? value->CombineValue(right, op) : nullptr;
}

TqsValue* TqsProgramCallValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    if (ProgramType != ttFunction)
        return nullptr;
    TqsValue* value = GetValue();
    return value && value != this ? value->CompareValue(right, op) : nullptr;
}

void TqsProgramCallValue::Initialize()
{
    // The base is initialized before every argument expression.
    TqsValue::Initialize();
    for (TqsExpression* argument : m_arguments)
        argument->Initialize();
}

} // namespace cave::qs
