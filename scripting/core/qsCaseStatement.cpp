// case statements.
#include "qsCaseStatement.h"

#include "qsExpression.h"
#include "qsProgram.h"
#include "qsProgramCallValue.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsToken.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

namespace cave::qs {

namespace {

// A label value that the branch owns: references are copied.
TqsValue* ownedCopy(TqsValue* value)
{
    // A value that is not a reference is already owned and is returned as is. A reference is
    // cloned from the value it points at, or from itself if it points at none, and the clone is
    // marked as owned.
    if (!value->IsReference)
        return value;
    TqsValue* source = value->GetValue() ? value->GetValue() : value;
    TqsValue* copy = qsCloneValue(source);
    if (copy)
        copy->IsReference = false;
    return copy;
}

// Negates a label value in place (unary minus, then set).
void negate(TqsValue* value, TqsThrowAwayBin* bin)
{
    // Temporaries made by the unary minus are dropped back to the mark once SetValue has copied
    // the result into the label. A literal 3 after "-" thus becomes -3.
    const int mark = bin->GetCount();
    value->SetThrowAwayBin(bin);
    if (TqsValue* negated = value->CombineValue(nullptr, ttUnaryMinus))
        value->SetValue(negated);
    bin->clearTo(mark);
}

bool isElseLabel(TqsValue* value)
{
    // readBranches creates the else label as a TqsVariableValue named "else".
    auto* variable = dynamic_cast<TqsVariableValue*>(value);
    return variable && variable->VarName == "else";
}

} // namespace

TqsCaseStatement::~TqsCaseStatement()
{
    // Labels go first. Only the top branch has HasSelector set and frees the selector. Later
    // branches reach the top's selector through m_top, so they only unfile their own slot.
    FreeValues();
    if (HasSelector)
        freeSlot(m_selector);
    else
        unfile(m_selector, m_selector);
}

void TqsCaseStatement::FreeValues()
{
    // m_labels is emptied before release runs, so it no longer lists the labels being freed.
    // References are skipped, since this branch does not own them.
    std::vector<TqsValue*> doomed;
    doomed.swap(m_labels);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if ((*it)->IsReference)
            continue;
        release(*it);
        delete *it;
    }
}

bool TqsCaseStatement::addSlot(TqsRelative* node)
{
    // A selector child fills m_selector. A label child is appended to m_labels and adopted.
    // Anything else goes to the base class.
    if (node->ChildType() == child::CaseSelector && fileExpression(m_selector, node))
        return true;
    if (node->ChildType() == child::CaseLabel && node->asValue()) {
        m_labels.push_back(node->asValue());
        adopt(node);
        return true;
    }
    return TqsControlFlow::addSlot(node);
}

bool TqsCaseStatement::removeSlot(TqsRelative* node)
{
    if (unfile(m_selector, node))
        return true;
    for (auto it = m_labels.begin(); it != m_labels.end(); ++it) {
        if (*it == node) {
            m_labels.erase(it);
            release(node);
            return true;
        }
    }
    return TqsControlFlow::removeSlot(node);
}

int TqsCaseStatement::GetAllChildCount() const
{
    // Children are counted in this order: inherited ones, then the selector if there is one, then
    // the labels.
    return TqsControlFlow::GetAllChildCount() + (m_selector ? 1 : 0) + GetValueCount();
}

TqsRelative* TqsCaseStatement::GetAllChildForIndex(int index) const
{
    // With 2 inherited children, a selector and 3 labels, index 2 is the selector, and indexes 3
    // to 5 are labels 0 to 2.
    const int inherited = TqsControlFlow::GetAllChildCount();
    if (index < inherited)
        return TqsControlFlow::GetAllChildForIndex(index);
    index -= inherited;
    if (m_selector) {
        if (index == 0)
            return m_selector;
        --index;
    }
    return m_labels[size_t(index)];
}

void TqsCaseStatement::initializeParts()
{
    TqsControlFlow::initializeParts();
    // Only the top branch initializes the selector, because only it owns one.
    if (m_selector && HasSelector)
        m_selector->Initialize();
}

TqsExpression* TqsCaseStatement::GetSelector() const
{
    // m_top is set on every branch of a chain, so each branch evaluates the top's selector.
    return m_top ? m_top->m_selector : m_selector;
}

TqsCaseStatement* TqsCaseStatement::nextBranch() const
{
    return static_cast<TqsCaseStatement*>(m_else);
}

void TqsCaseStatement::addLabel(TqsValue* value)
{
    // A reference is listed without becoming a child. An owned value is given this branch as its
    // parent, as a case label.
    if (value->IsReference) {
        m_labels.push_back(value);
        return;
    }
    value->setChildTypeValue(child::CaseLabel);
    value->SetParent(this);
}

void TqsCaseStatement::Build(TqsProgram* program, TqsToken* token)
{
    // The guard counts nesting depth while building; past the limit, the build stops with an
    // error.
    TqsRunControl::BuildGuard depth;
    if (qsBuildTooDeep(depth.ok(), program, token))
        return;
    // A branch made for the chain has no selector and begins at its labels.
    if (!HasSelector) {
        readBranches(program, token);
        return;
    }
    m_top = this;
    TqsToken* next = qsNextChecked(program, {ttIdentifier, ttType});
    if (!next)
        return;
    // The selector expression runs up to "of", which is then read as a separate token.
    qsBuildExpression(this, program, next, false, dtNone, {ttOf}, child::CaseSelector);
    if (program->GetSyntaxError() || !qsNextChecked(program, {ttOf}))
        return;
    next = qsNextChecked(program, {ttIdentifier, ttNumber, ttMinus});
    if (next)
        readBranches(program, next);
}

// Label lists with their statements, from `first` (a label or "else") to the final ";",
// which is left in the stream. Each further label list starts a new branch, filed as the
// else part of the branch before it; the chain is built in this loop, so a case of many
// branches is one level of nesting.
void TqsCaseStatement::readBranches(TqsProgram* program, TqsToken* first)
{
    const TqsTokens labelStarts{ttIdentifier, ttNumber, ttMinus};
    enum class State { Labels, Statement, AfterStatement, Next, ElseStatement, AfterElse, End } state = State::Labels;
    TqsCaseStatement* branch = this;
    bool negatePending = false;
    bool rangePending = false;
    TqsTokens expected = labelStarts + TqsTokens{ttElse};
    // `first` is pushed back so that the loop reads it again and checks it against the expected
    // tokens.
    program->PriorToken(); // `first` is read again
    while (!program->GetSyntaxError()) {
        TqsToken* token = qsNextChecked(program, expected);
        if (!token)
            return;
        const TqsTokenType kind = token->tokenType();
        switch (state) {
        case State::Labels:
            // "else" is taken only before any label of the branch. Its label is a variable with
            // the value true, owned by the branch.
            if (kind == ttElse && branch->m_labels.empty()) {
                auto* label = new TqsVariableValue(QByteArrayLiteral("else"), qsNewBooleanValue(true));
                label->IsReference = false;
                branch->addLabel(label);
                state = State::ElseStatement;
                expected = qsStatementStarts();
            } else if (kind == ttColon) {
                state = State::Statement;
                expected = qsStatementStarts();
            } else if (branch->readLabel(program, token, negatePending, rangePending, expected) == Step::Stop) {
                return;
            }
            break;
        case State::Statement:
        case State::ElseStatement:
            if (!qsReadOneStatement(branch, program, token, {ttSemiColon}))
                return;
            // The statement's own ";" is read next.
            state = state == State::Statement ? State::AfterStatement : State::AfterElse;
            expected = {ttSemiColon};
            break;
        case State::AfterStatement:
            state = State::Next;
            expected = labelStarts + TqsTokens{ttElse, ttEnd, ttSemiColon};
            break;
        case State::AfterElse:
            state = State::End;
            expected = {ttEnd, ttSemiColon};
            break;
        case State::Next:
            // Here a ";" was just read after a statement. A further ";" ends the case statement
            // without "end", and it is pushed back for the caller.
            if (kind == ttSemiColon) {
                program->PriorToken(); // a second ";" ends the whole statement
                return;
            }
            if (kind == ttEnd) {
                state = State::End;
                expected = {ttSemiColon};
                break;
            }
            {
                // The new branch has no selector, shares the top, and is filed as the Else part of
                // the branch before it. Execute follows this link through m_else.
                auto* next = new TqsCaseStatement;
                next->HasSelector = false;
                next->m_top = m_top;
                next->setChildTypeValue(child::Else);
                next->SetParent(branch);
                branch = next;
            }
            state = State::Labels;
            negatePending = false;
            rangePending = false;
            expected = labelStarts + TqsTokens{ttElse};
            // The token is pushed back so that it becomes the first label of the new branch.
            program->PriorToken(); // the token opens the new branch
            break;
        case State::End:
            // After an else statement and its ";", "end" may follow; the ";" after it is left in
            // the stream for the caller.
            if (kind == ttEnd) {
                expected = {ttSemiColon};
                break;
            }
            program->PriorToken(); // the ";" after "end" ends every branch of the chain
            return;
        }
    }
}

// One piece of a label list: a label, "-", "," or "..".
TqsCaseStatement::Step TqsCaseStatement::readLabel(TqsProgram* program, TqsToken* token, bool& negatePending,
                                                   bool& rangePending, TqsTokens& expected)
{
    const TqsTokens labelStarts{ttIdentifier, ttNumber, ttMinus};
    switch (token->tokenType()) {
    // "-" only marks the next label for negation; the sign is applied once that label has been
    // read.
    case ttMinus:
        negatePending = true;
        expected = {ttIdentifier, ttNumber};
        return Step::Continue;
    case ttComma:
        expected = labelStarts;
        return Step::Continue;
    case ttDotDot:
        rangePending = true;
        expected = labelStarts;
        return Step::Continue;
    default:
        break;
    }
    TqsValue* value = nullptr;
    if (token->tokenType() == ttIdentifier) {
        // An identifier must name a known value, and a program call is rejected with the same
        // error.
        if (!program->IsValue(token->GetAsString(), value)) {
            program->TokenToSyntaxError(token, expected, 13);
            return Step::Stop;
        }
        if (dynamic_cast<TqsProgramCallValue*>(value)) {
            // A label is a constant or a variable, never a call.
            if (!value->IsReference)
                delete value;
            program->TokenToSyntaxError(token, expected, 13);
            return Step::Stop;
        }
    } else if (!program->LiteralToValue(token, value)) {
        program->TokenToSyntaxError(token, expected, -1);
        return Step::Stop;
    }
    // A named constant is a reference, so it is negated as a copy and the constant itself stays
    // unchanged.
    if (negatePending) {
        // The sign belongs to this label; a named label is negated as a copy.
        value = ownedCopy(value);
        if (value)
            negate(value, program->GetThrowAwayBin());
        negatePending = false;
    }
    // If the clone fails there is no value, and the piece is skipped.
    if (!value)
        return Step::Continue;
    // For "1..5": label 1 is filed, ".." sets rangePending, then 5 replaces label 1 with the
    // single subrange 1..5. After that, only ":" or "," may follow.
    if (rangePending && !m_labels.empty()) {
        TqsValue* low = m_labels.back();
        removeSlot(low);
        if (!low->IsReference)
            low->SetParent(nullptr);
        TqsValue* ownedLow = ownedCopy(low);
        TqsValue* ownedHigh = ownedCopy(value);
        // The high value was cloned if it was a reference; an owned original that was not reused
        // is deleted.
        if (value != ownedHigh && !value->IsReference)
            delete value;
        addLabel(qsNewSubrangeValue(ownedLow, ownedHigh));
        rangePending = false;
        expected = {ttColon, ttComma};
        return Step::Continue;
    }
    addLabel(value);
    expected = {ttColon, ttComma, ttDotDot};
    return Step::Continue;
}

bool TqsCaseStatement::matches(TqsExpression* selector, int index)
{
    TqsValue* label = m_labels[size_t(index)];
    // An else label matches only as the last label of its branch.
    if (isElseLabel(label))
        return index == GetValueCount() - 1;
    const TqsScalar value = selector->evalScalar(); // anew for every label
    // An integer selector against an integer label is compared directly, without building a value.
    if (value.kind == TqsScalar::Integer && label->DataType() == dtInteger && label->GetPointerToValue())
        return *static_cast<const qint32*>(label->GetPointerToValue()) == value.integer;
    TqsValue* right = qsMaterialize(selector, value);
    if (!right)
        return false;
    // Any other case compares the label with the materialized selector. Only a Boolean result of
    // true is a match.
    TqsValue* result = label->CompareValue(right, ttEqual);
    return result && result->DataType() == dtBoolean && result->GetPointerToValue() &&
           *static_cast<const bool*>(result->GetPointerToValue());
}

// Tries the branches of the chain in a loop.
TqsValue* TqsCaseStatement::Execute()
{
    TqsCaseStatement* branch = this;
    TqsExpression* selector = GetSelector();
    TqsThrowAwayBin* temporaries = bin();
    // Temporaries are cleared back to this mark after each label test, so testing many labels does
    // not pile them up.
    const int mark = temporaries->GetCount();
    while (branch) {
        // A missing selector or a branch with no labels ends the statement without running
        // anything.
        if (!selector || branch->m_labels.empty())
            return nullptr;
        for (int i = 0; i < branch->GetValueCount(); ++i) {
            const bool hit = branch->matches(selector, i);
            temporaries->clearTo(mark);
            if (hit) {
                // The first matching label runs its branch's statements and ends the whole
                // statement; later branches are not tried.
                qsRunStatements(branch, temporaries);
                return nullptr;
            }
        }
        TqsStatement* part = branch->m_else;
        // When the next part is not a case branch it is run once, and the loop ends because branch
        // is now null.
        branch = dynamic_cast<TqsCaseStatement*>(part);
        if (!branch && part)
            part->Execute();
    }
    return nullptr;
}

} // namespace cave::qs
