// Shared parts of the structured statements.
#include "qsControlFlow.h"

#include "qsExpression.h"
#include "qsParser.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsToken.h"

namespace cave::qs {

TqsTokens qsOperandStarts()
{
    return {ttIdentifier, ttType, ttNumber, ttString, ttLParen, ttMinus, ttPlus, ttNot};
}

TqsTokens qsStatementStarts()
{
    return {ttIdentifier, ttBegin, ttCase, ttFor, ttIf, ttRepeat, ttWhile};
}

TqsExpression* qsBuildExpression(TqsStatement* parent, TqsProgram* program, TqsToken* token, bool allowAssignment,
                                 TqsDataType returnType, TqsTokens ends, int childType)
{
    // The flags and end tokens are set and the expression is parented before Build runs; the
    // expression stays in parent even when Build records a syntax error.
    auto* expression = new TqsExpression;
    expression->AllowAssignment = allowAssignment;
    expression->ReturnDataType = returnType;
    expression->setEndTokens(ends);
    expression->setChildTypeValue(childType);
    expression->SetParent(parent);
    expression->Build(program, token);
    return expression;
}

void qsRunStatements(TqsStatement* owner, TqsThrowAwayBin* bin)
{
    // The count before the loop is the mark: clearTo(mark) frees the temporaries each statement
    // made and keeps those from before.
    const int mark = bin->GetCount();
    const int count = owner->GetChildCount();
    for (int i = 0; i < count; ++i) {
        // Each child, statement or not, gets one step before it runs.
        TqsRunControl::step();
        if (TqsStatement* statement = owner->GetChildForIndex(i)->asStatement())
            statement->Execute();
        bin->clearTo(mark);
    }
}

TqsToken* qsNextChecked(TqsProgram* program, TqsTokens expected, int code)
{
    // The token read before advancing is passed to CheckForError together with the new one; an
    // error gives nullptr.
    TqsToken* prior = program->lastToken();
    TqsToken* token = program->NextToken();
    return program->CheckForError(token, prior, code, expected) ? nullptr : token;
}

bool qsReadBlock(TqsStatement* parent, TqsProgram* program)
{
    program->ReadStatements(parent, {ttEnd});
    // The closing "end" is checked only when reading the statements recorded no syntax error.
    return !program->GetSyntaxError() && qsNextChecked(program, {ttEnd});
}

bool qsReadOneStatement(TqsStatement* parent, TqsProgram* program, TqsToken* token, TqsTokens simpleEnds)
{
    switch (token->tokenType()) {
    case ttBegin:
        return qsReadBlock(parent, program);
    case ttCase:
    case ttFor:
    case ttIf:
    case ttRepeat:
    case ttWhile:
        program->ReadStatement(parent, token);
        break;
    default:
        // Any other start is read as a simple statement: an expression that may assign, with no
        // required type, ending at simpleEnds and filed as a Statement child.
        qsBuildExpression(parent, program, token, true, dtNone, simpleEnds, child::Statement);
        break;
    }
    return !program->GetSyntaxError();
}

bool qsBuildTooDeep(bool depthOk, TqsProgram* program, TqsToken* token)
{
    if (depthOk)
        return false;
    // The error carries an empty expected set and qsNestingLimitCode.
    program->TokenToSyntaxError(token, TqsTokens(), qsNestingLimitCode);
    return true;
}

TqsControlFlow::TqsControlFlow()
{
    setOrderedChildren(true);
}

// An else chain (case branches, else-if links) may be long: it is freed link by link, never
// by recursion along the chain.
TqsControlFlow::~TqsControlFlow()
{
    // Each link's else part is taken out before the link is deleted, so that link's own destructor
    // finds m_else empty and does not recurse; an else part that is not control flow ends the
    // chain.
    TqsStatement* part = takeElse();
    while (part) {
        auto* flow = dynamic_cast<TqsControlFlow*>(part);
        TqsStatement* next = flow ? flow->takeElse() : nullptr;
        delete part;
        part = next;
    }
}

TqsStatement* TqsControlFlow::takeElse()
{
    TqsStatement* part = m_else;
    m_else = nullptr;
    if (part)
        release(part);
    return part;
}

void TqsControlFlow::setSlot(TqsStatement*& slot, TqsRelative* node)
{
    TqsStatement* statement = node->asStatement();
    // A different earlier statement in the slot is freed; filing the same statement again keeps
    // it.
    if (slot && slot != statement) {
        TqsStatement* old = slot;
        slot = nullptr;
        release(old);
        delete old;
    }
    slot = statement;
    adopt(node);
}

bool TqsControlFlow::fileExpression(TqsExpression*& slot, TqsRelative* node)
{
    auto* expression = dynamic_cast<TqsExpression*>(node);
    if (!expression)
        return false;
    // As in setSlot, only a different earlier expression is freed.
    if (slot && slot != expression)
        freeSlot(slot);
    slot = expression;
    adopt(node);
    return true;
}

bool TqsControlFlow::unfile(TqsExpression*& slot, TqsRelative* node)
{
    // A node that is not the one in the slot leaves the slot untouched, so the caller can try the
    // next slot or the ordinary list.
    if (!slot || node != slot)
        return false;
    slot = nullptr;
    release(node);
    return true;
}

void TqsControlFlow::freeSlot(TqsExpression*& slot)
{
    if (TqsExpression* expression = slot) {
        slot = nullptr;
        release(expression);
        delete expression;
    }
}

bool TqsControlFlow::addSlot(TqsRelative* node)
{
    // Only statement nodes of the Else place go to m_else; any other node returns false, and
    // AddChild then puts it into the ordinary list.
    if (node->ChildType() == child::Else && node->asStatement()) {
        setSlot(m_else, node);
        return true;
    }
    return false;
}

bool TqsControlFlow::removeSlot(TqsRelative* node)
{
    // The else part is detached but not freed; the caller owns it afterwards.
    if (node == m_else) {
        m_else = nullptr;
        release(node);
        return true;
    }
    return false;
}

void TqsControlFlow::AddChild(TqsRelative* node)
{
    if (!addSlot(node))
        TqsStatement::AddChild(node);
}

void TqsControlFlow::RemoveChild(TqsRelative* node)
{
    if (!removeSlot(node))
        TqsStatement::RemoveChild(node);
}

int TqsControlFlow::GetAllChildCount() const
{
    return TqsStatement::GetAllChildCount() + (m_else ? 1 : 0);
}

TqsRelative* TqsControlFlow::GetAllChildForIndex(int index) const
{
    // Every index past the ordinary children maps to m_else, which GetAllChildCount counts only
    // when it is set.
    return index < TqsStatement::GetAllChildCount() ? TqsStatement::GetAllChildForIndex(index) : m_else;
}

void TqsControlFlow::initializeParts()
{
    TqsStatement::Initialize();
}

void TqsControlFlow::Initialize()
{
    initializeParts();
    // The chain is walked in a loop: each control-flow link initialises only its own parts, and
    // the first link that is not control flow is initialised whole and ends the walk.
    TqsStatement* part = m_else;
    while (part) {
        auto* flow = dynamic_cast<TqsControlFlow*>(part);
        if (!flow) {
            part->Initialize();
            break;
        }
        flow->initializeParts();
        part = flow->m_else;
    }
}

TqsThrowAwayBin* TqsControlFlow::bin()
{
    // The bin is cached on first use; this needs an enclosing program, since GetProgram's result
    // is used without a check.
    if (!m_bin)
        m_bin = GetProgram()->GetThrowAwayBin();
    return m_bin;
}

} // namespace cave::qs
