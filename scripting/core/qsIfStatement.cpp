// if statements.
#include "qsIfStatement.h"

#include "qsExpression.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsToken.h"

namespace cave::qs {

TqsIfStatement::~TqsIfStatement()
{
    freeSlot(m_condition);
}

bool TqsIfStatement::addSlot(TqsRelative* node)
{
    if (node->ChildType() == child::Condition && fileExpression(m_condition, node))
        return true;
    return TqsControlFlow::addSlot(node);
}

bool TqsIfStatement::removeSlot(TqsRelative* node)
{
    return unfile(m_condition, node) || TqsControlFlow::removeSlot(node);
}

int TqsIfStatement::GetAllChildCount() const
{
    return TqsControlFlow::GetAllChildCount() + (m_condition ? 1 : 0);
}

TqsRelative* TqsIfStatement::GetAllChildForIndex(int index) const
{
    return index < TqsControlFlow::GetAllChildCount() ? TqsControlFlow::GetAllChildForIndex(index) : m_condition;
}

void TqsIfStatement::Initialize()
{
    TqsControlFlow::Initialize();
    if (m_condition)
        m_condition->Initialize();
}

void TqsIfStatement::Build(TqsProgram* program, TqsToken* token)
{
    TqsRunControl::BuildGuard depth;
    if (qsBuildTooDeep(depth.ok(), program, token))
        return;
    const bool elsePart = token->tokenType() == ttElse;
    enum Phase { Condition, Then, Branch, After } phase = elsePart ? Branch : Condition;
    TqsTokens expected = elsePart ? qsOperandStarts() + qsStatementStarts() : qsOperandStarts();
    while (!program->GetSyntaxError()) {
        TqsToken* next = qsNextChecked(program, expected);
        if (!next)
            return;
        const TqsTokenType kind = next->tokenType();
        if (kind == ttSemiColon) {
            program->PriorToken();
            return;
        }
        if (kind == ttElse) {
            auto* part = new TqsIfStatement;
            part->setChildTypeValue(child::Else);
            part->SetParent(this);
            part->Build(program, next);
            return;
        }
        if (kind == ttThen) {
            phase = Branch;
            expected = qsStatementStarts();
            continue;
        }
        if (kind == ttRParen) {
            expected = {ttThen};
            continue;
        }
        if (phase == Branch && kind == ttIf && elsePart && GetChildCount() == 0 && !m_condition) {
            phase = Condition; // else if
            expected = qsOperandStarts();
            continue;
        }
        if (phase == Condition) {
            qsBuildExpression(this, program, next, false, dtBoolean, {ttThen}, child::Condition);
            phase = Then;
            expected = {ttThen};
            continue;
        }
        if (phase == Branch) {
            if (!qsReadOneStatement(this, program, next, {ttSemiColon, ttElse}))
                return;
            phase = After;
            expected = {ttSemiColon, ttElse};
            continue;
        }
        program->TokenToSyntaxError(next, expected, 13);
        return;
    }
}

TqsValue* TqsIfStatement::Execute()
{
    if (!m_condition || m_condition->Evaluate())
        qsRunStatements(this, bin());
    else if (m_else)
        m_else->Execute();
    return nullptr;
}

} // namespace cave::qs
