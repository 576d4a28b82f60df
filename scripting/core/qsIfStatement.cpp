// if statements.
#include "qsIfStatement.h"

#include "qsExpression.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsToken.h"

namespace cave::qs {

// Frees only the condition slot, the one child field declared in this class.
TqsIfStatement::~TqsIfStatement()
{
    freeSlot(m_condition);
}

bool TqsIfStatement::addSlot(TqsRelative* node)
{
    // A Condition child goes into m_condition only if fileExpression accepts it. When it does not,
    // or for any other child type, the base class decides where the node goes.
    if (node->ChildType() == child::Condition && fileExpression(m_condition, node))
        return true;
    return TqsControlFlow::addSlot(node);
}

bool TqsIfStatement::removeSlot(TqsRelative* node)
{
    // Tries the condition slot first, then the base class; true when either one held the node.
    return unfile(m_condition, node) || TqsControlFlow::removeSlot(node);
}

int TqsIfStatement::GetAllChildCount() const
{
    // The condition, when present, is counted after the inherited children.
    return TqsControlFlow::GetAllChildCount() + (m_condition ? 1 : 0);
}

TqsRelative* TqsIfStatement::GetAllChildForIndex(int index) const
{
    // Indexes below the inherited count go to the base class, and any higher index returns
    // m_condition, which is nullptr when no condition was built. Example: with 3 inherited
    // children, index 3 gives the condition.
    return index < TqsControlFlow::GetAllChildCount() ? TqsControlFlow::GetAllChildForIndex(index) : m_condition;
}

void TqsIfStatement::initializeParts()
{
    // Base parts are initialized before the condition.
    TqsControlFlow::initializeParts();
    if (m_condition)
        m_condition->Initialize();
}

// An else part is built in the same loop as the statement that holds it, so a long else-if
// chain is one level of nesting, not one per link.
void TqsIfStatement::Build(TqsProgram* program, TqsToken* token)
{
    // The guard tracks build depth for its scope; when qsBuildTooDeep reports the limit, building
    // stops at once.
    TqsRunControl::BuildGuard depth;
    if (qsBuildTooDeep(depth.ok(), program, token))
        return;
    // node moves to each new else part, so later tokens attach there rather than to this
    // statement.
    TqsIfStatement* node = this;
    bool elsePart = token->tokenType() == ttElse;
    // A part entered at "else" has no condition, so it starts in Branch, where either a statement
    // or "if" may follow.
    enum Phase { Condition, Then, Branch, After } phase = elsePart ? Branch : Condition;
    TqsTokens expected = elsePart ? qsOperandStarts() + qsStatementStarts() : qsOperandStarts();
    while (!program->GetSyntaxError()) {
        TqsToken* next = qsNextChecked(program, expected);
        if (!next)
            return;
        const TqsTokenType kind = next->tokenType();
        // The semicolon ends the whole chain; it is pushed back so the enclosing statement list
        // reads it.
        if (kind == ttSemiColon) {
            program->PriorToken();
            return;
        }
        if (kind == ttElse) {
            // Each "else" becomes a new if statement filed under the current node as its Else
            // child; it gets a condition only if "if" follows.
            auto* part = new TqsIfStatement;
            part->setChildTypeValue(child::Else);
            part->SetParent(node);
            node = part;
            elsePart = true;
            phase = Branch;
            expected = qsOperandStarts() + qsStatementStarts();
            continue;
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
        // "else if" is accepted only right after "else", before any statement or condition is
        // attached to that part, so the chain stays flat instead of nesting a new if statement.
        if (phase == Branch && kind == ttIf && elsePart && node->GetChildCount() == 0 && !node->m_condition) {
            phase = Condition; // else if
            expected = qsOperandStarts();
            continue;
        }
        if (phase == Condition) {
            // The condition is built as a Boolean expression that ends before "then".
            qsBuildExpression(node, program, next, false, dtBoolean, {ttThen}, child::Condition);
            phase = Then;
            expected = {ttThen};
            continue;
        }
        if (phase == Branch) {
            // Reads one branch statement, stopping before ";" or "else"; a failed read ends the
            // build.
            if (!qsReadOneStatement(node, program, next, {ttSemiColon, ttElse}))
                return;
            phase = After;
            expected = {ttSemiColon, ttElse};
            continue;
        }
        // Any other token, such as a second statement after a branch without ";" or "else", is
        // reported as a syntax error listing the expected tokens.
        program->TokenToSyntaxError(next, expected, 13);
        return;
    }
}

// Walks the else-if chain in a loop.
TqsValue* TqsIfStatement::Execute()
{
    // A link with no condition (a plain else) or with a true condition runs its statements and
    // ends the chain, so at most one branch runs.
    TqsIfStatement* node = this;
    for (;;) {
        if (!node->m_condition || node->m_condition->Evaluate()) {
            qsRunStatements(node, node->bin());
            return nullptr;
        }
        // An else part that is itself an if statement is followed in this loop; any other else
        // node is executed directly and ends the chain.
        auto* next = dynamic_cast<TqsIfStatement*>(node->m_else);
        if (!next) {
            if (node->m_else)
                node->m_else->Execute();
            return nullptr;
        }
        node = next;
    }
}

} // namespace cave::qs
