// Loops.
#include "qsLoops.h"

#include "qsControlFlow.h"
#include "qsExpression.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsToken.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

#include <array>

namespace cave::qs {

namespace {

// Keeps the low 32 bits of v as a two's-complement value. Example: 2147483648 becomes -2147483648,
// so a counter stepping past the Integer maximum wraps.
qint32 wrap32(qint64 v)
{
    return qint32(quint32(quint64(v)));
}

} // namespace

bool qsForBound(TqsExpression* expression, qint32& out)
{
    // Handles three cases: a plain Integer scalar, an Integer value read through its storage, and
    // any other value, which is converted by assigning it to a fresh Integer.
    const TqsScalar s = expression->evalScalar();
    if (s.kind == TqsScalar::Integer) {
        out = s.integer;
        return true;
    }
    // A scalar that is neither an Integer nor a Value gives no bound, and the caller skips the
    // loop.
    if (s.kind != TqsScalar::Value)
        return false;
    if (s.value->DataType() == dtInteger && s.value->GetPointerToValue()) {
        out = *static_cast<const qint32*>(s.value->GetPointerToValue());
        return true;
    }
    // The temporary lives in the expression's throw-away bin, so the caller's clearTo releases it.
    TqsValue* integer = expression->AddToThrowAwayBin(qsNewIntegerValue(0));
    integer->SetValue(s.value);
    out = *static_cast<const qint32*>(integer->GetPointerToValue());
    return true;
}

TqsLoopStatement::TqsLoopStatement() = default;

TqsLoopStatement::~TqsLoopStatement()
{
    // Frees the four expression slots declared in this class.
    for (TqsExpression** part : {&m_condition, &m_variable, &m_end, &m_start})
        freeSlot(*part);
}

TqsExpression** TqsLoopStatement::slot(int childType)
{
    switch (childType) {
    case child::Condition:
        return &m_condition;
    case child::ForVariable:
        return &m_variable;
    case child::ForEnd:
        return &m_end;
    case child::ForStart:
        return &m_start;
    default:
        return nullptr;
    }
}

bool TqsLoopStatement::addSlot(TqsRelative* node)
{
    TqsExpression** part = slot(node->ChildType());
    // A child type without a slot, or one that fileExpression refuses, is passed to the base
    // class.
    return (part && fileExpression(*part, node)) || TqsControlFlow::addSlot(node);
}

bool TqsLoopStatement::removeSlot(TqsRelative* node)
{
    // Checks each slot in turn; the first one holding the node claims it.
    for (TqsExpression** part : {&m_condition, &m_variable, &m_end, &m_start}) {
        if (unfile(*part, node))
            return true;
    }
    return TqsControlFlow::removeSlot(node);
}

int TqsLoopStatement::GetAllChildCount() const
{
    int count = TqsControlFlow::GetAllChildCount();
    // After the inherited children, slots are ordered condition, variable, end, start, and empty
    // slots are skipped.
    for (const TqsExpression* part : {m_condition, m_variable, m_end, m_start})
        count += part ? 1 : 0;
    return count;
}

TqsRelative* TqsLoopStatement::GetAllChildForIndex(int index) const
{
    const int inherited = TqsControlFlow::GetAllChildCount();
    if (index < inherited)
        return TqsControlFlow::GetAllChildForIndex(index);
    index -= inherited;
    // index counts down only over filled slots. Example: with 2 inherited children and no
    // condition, index 2 gives m_variable and index 3 gives m_end.
    for (TqsExpression* part : {m_condition, m_variable, m_end, m_start}) {
        if (part && index-- == 0)
            return part;
    }
    return nullptr;
}

void TqsLoopStatement::initializeParts()
{
    TqsControlFlow::initializeParts();
    // Initializes the base parts first, then each slot that is present.
    for (TqsExpression* part : {m_condition, m_variable, m_end, m_start}) {
        if (part)
            part->Initialize();
    }
}

void TqsLoopStatement::readBody(TqsProgram* program)
{
    TqsToken* next = qsNextChecked(program, qsStatementStarts());
    // Exactly one statement follows "do"; reading stops if no statement starts here or the read
    // fails.
    if (!next || !qsReadOneStatement(this, program, next, {ttSemiColon, ttElse}))
        return;
    // The terminator is checked, then pushed back so the enclosing statement list reads it.
    if (qsNextChecked(program, {ttSemiColon, ttElse}))
        program->PriorToken();
}

// ---- for ------------------------------------------------------------------------------

void TqsForLoop::Build(TqsProgram* program, TqsToken* token)
{
    TqsRunControl::BuildGuard depth;
    if (qsBuildTooDeep(depth.ok(), program, token))
        return;
    TqsToken* next = qsNextChecked(program, {ttIdentifier});
    if (!next)
        return;
    // The counter is written into the variable: a constant or a call cannot take it.
    TqsValue* target = nullptr;
    // IsAssignable hands back a value for the name; one that is not a reference is deleted right
    // after the check.
    if (!program->IsAssignable(next->GetAsString(), target)) {
        program->TokenToSyntaxError(next, TqsTokens(), 11);
        return;
    }
    if (!target->IsReference)
        delete target;
    // The control variable is built as an Integer expression from the identifier token, ending
    // before ":=".
    qsBuildExpression(this, program, next, false, dtInteger, {ttColonEqual}, child::ForVariable);
    if (program->GetSyntaxError() || !qsNextChecked(program, {ttColonEqual}))
        return;
    // A bound may start only with an identifier, a type token or a number.
    if (!(next = qsNextChecked(program, {ttIdentifier, ttType, ttNumber})))
        return;
    qsBuildExpression(this, program, next, false, dtInteger, {ttTo, ttDownTo}, child::ForStart);
    if (program->GetSyntaxError() || !(next = qsNextChecked(program, {ttTo, ttDownTo})))
        return;
    // The token between the two bounds sets the counting direction.
    m_downTo = next->tokenType() == ttDownTo;
    if (!(next = qsNextChecked(program, {ttIdentifier, ttType, ttNumber})))
        return;
    qsBuildExpression(this, program, next, false, dtInteger, {ttDo}, child::ForEnd);
    if (!program->GetSyntaxError() && qsNextChecked(program, {ttDo}))
        readBody(program);
}

TqsValue* TqsForLoop::Execute()
{
    if (!m_variable || !m_start || !m_end)
        return nullptr;
    TqsThrowAwayBin* temporaries = bin();
    // mark records the bin's size, so the temporaries made while evaluating the bounds are
    // released before the first pass.
    const int mark = temporaries->GetCount();
    qint32 start = 0;
    qint32 end = 0;
    // The end bound is evaluated only when the start bound succeeds. If either fails, no pass runs
    // and the variable is not written.
    const bool bounded = qsForBound(m_start, start) && qsForBound(m_end, end);
    temporaries->clearTo(mark);
    if (!bounded)
        return nullptr;
    // A variable is written through qsStoreScalar, and a non-variable target gets a materialized
    // value. With neither, the counter is not stored, but the passes still run.
    TqsValue* target = m_variable->singleValue();
    auto* variable = dynamic_cast<TqsVariableValue*>(target);
    auto write = [&](qint64 counter) {
        const TqsScalar value = TqsScalar::ofInteger(wrap32(counter));
        if (variable) {
            if (variable->isWritable()) // a const parameter keeps its value
                qsStoreScalar(variable, value, m_variable);
        } else if (target)
            target->SetValue(qsMaterialize(m_variable, value));
    };
    // Example: "for i := 1 to 3" runs three passes and leaves i at 4; "3 downto 1" leaves i at 0.
    // When start is already past end, i is written once with start and no pass runs.
    qsRunForPasses(start, end, m_downTo, temporaries, mark, write,
                   [this, temporaries] { qsRunStatements(this, temporaries); });
    return nullptr;
}

// ---- while ----------------------------------------------------------------------------

void TqsWhileLoop::Build(TqsProgram* program, TqsToken* token)
{
    TqsRunControl::BuildGuard depth;
    if (qsBuildTooDeep(depth.ok(), program, token))
        return;
    TqsToken* next = qsNextChecked(program, qsOperandStarts());
    if (!next)
        return;
    // The condition is a Boolean expression that ends before "do".
    qsBuildExpression(this, program, next, false, dtBoolean, {ttDo}, child::Condition);
    if (!program->GetSyntaxError() && qsNextChecked(program, {ttDo}))
        readBody(program);
}

TqsValue* TqsWhileLoop::Execute()
{
    if (!m_condition)
        return nullptr;
    TqsThrowAwayBin* temporaries = bin();
    const int mark = temporaries->GetCount();
    for (;;) {
        // The condition is tested before every pass, so a false first test runs no pass. Its
        // temporaries are dropped before the body runs.
        const bool go = m_condition->Evaluate();
        temporaries->clearTo(mark);
        if (!go)
            break;
        // Each pass counts as one step with TqsRunControl before its statements run.
        TqsRunControl::step();
        qsRunStatements(this, temporaries);
    }
    return nullptr;
}

// ---- repeat ---------------------------------------------------------------------------

void TqsRepeatLoop::Build(TqsProgram* program, TqsToken* token)
{
    TqsRunControl::BuildGuard depth;
    if (qsBuildTooDeep(depth.ok(), program, token))
        return;
    // Checks that a statement or "until" follows, then pushes that token back so ReadStatements
    // sees it. An empty body ("repeat until") is accepted.
    if (!qsNextChecked(program, TqsProgram::statementStarts() + TqsTokens{ttUntil}))
        return;
    program->PriorToken();
    // Reads statements up to "until", which is left in the stream for the check below.
    program->ReadStatements(this, {ttUntil});
    if (program->GetSyntaxError() || !qsNextChecked(program, {ttUntil}))
        return;
    TqsToken* next = qsNextChecked(program, qsOperandStarts());
    if (!next)
        return;
    // The condition ends before ";" or "else"; that token is then checked and pushed back for the
    // enclosing list.
    qsBuildExpression(this, program, next, false, dtBoolean, {ttSemiColon, ttElse}, child::Condition);
    if (program->GetSyntaxError())
        return;
    if (qsNextChecked(program, {ttSemiColon, ttElse}))
        program->PriorToken();
}

TqsValue* TqsRepeatLoop::Execute()
{
    TqsThrowAwayBin* temporaries = bin();
    const int mark = temporaries->GetCount();
    for (;;) {
        // The body runs before the condition is tested, so it always runs at least once. Without a
        // condition, the loop stops after one pass.
        TqsRunControl::step();
        qsRunStatements(this, temporaries);
        const bool done = !m_condition || m_condition->Evaluate();
        temporaries->clearTo(mark);
        if (done)
            break;
    }
    return nullptr;
}

} // namespace cave::qs
