// Compiling an expression from the program's tokens. The token flow (expected sets, unary
// test, end sets) decides what may come next; operators are arranged by two binary levels
// (high: * / div mod and; low: + - or and the comparisons), left to right within a level,
// with unary plus, minus and not binding tightest.
#include "qsExpression.h"

#include "qsParser.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsToken.h"
#include "qsTypeNames.h"
#include "qsValueFactory.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace cave::qs {

class TqsExpression::Builder {
  public:
    Builder(TqsExpression& top, TqsProgram& program) : m_top(top), m_program(program) {}
    ~Builder() { discard(); }

    void run(TqsToken* start);

  private:
    struct Operand {
        TqsValue* value;
        TqsToken* token;   // where the operand ended (for error positions)
        bool node = false; // an operator node built here
    };
    struct Op {
        TqsTokenType kind;
        bool paren;
        bool unary;
    };

    bool failed() const { return m_program.GetSyntaxError(); }
    void error(TqsToken* token, int code) { m_program.TokenToSyntaxError(token, m_expected, code); }
    void dispatch(TqsToken* token, TqsToken* previous);
    void statementStart(TqsToken* token);
    bool castStatementStart(TqsToken* token);
    TqsValue* withObjectChain(TqsValue* value);
    void operandName(TqsToken* token, bool isType);
    void literal(TqsToken* token);
    void pushOperand(TqsValue* value, TqsToken* token, bool build);
    void operatorToken(TqsToken* token, TqsToken* previous);
    void closeParen(TqsToken* token);
    // An end token or ")" where an operand must come: after an operator, after ":=", inside
    // "()", or before anything in an expression that must give a value (a condition, a bound,
    // an argument). An end token after a lone "(" is left to the unclosed-parenthesis check.
    bool operandMissing(TqsTokenType kind) const
    {
        if (m_afterOperand)
            return false;
        if (!m_ops.empty())
            return kind == ttRParen || !m_ops.back().paren;
        return m_operands.empty() && (m_top.Operator == ttColonEqual || !m_top.AllowAssignment);
    }
    void finish()
    {
        m_finished = true;
        m_program.PriorToken();
    }
    void reduce();
    void complete(TqsToken* last);
    void takeOverRoot(TqsExpression* root);
    void discard();
    static int precedence(const Op& op);

    TqsExpression& m_top;
    TqsProgram& m_program;
    std::vector<Operand> m_operands;
    std::vector<Op> m_ops;
    TqsTokens m_expected;
    TqsTokens m_operators = TqsExpression::operatorSet();
    TqsToken* m_start = nullptr;
    int m_depth = 0;
    bool m_finished = false;
    bool m_afterOperand = false;
};

int TqsExpression::Builder::precedence(const Op& op)
{
    if (op.unary)
        return 3;
    switch (op.kind) {
    case ttStar:
    case ttSlash:
    case ttDiv:
    case ttMod:
    case ttAnd:
        return 2;
    default:
        return 1;
    }
}

void TqsExpression::Builder::run(TqsToken* start)
{
    m_start = start;
    m_expected = m_top.AllowAssignment ? TqsTokens{ttIdentifier, ttType} : TqsExpression::operandSet();
    m_program.PriorToken(); // the start token is read again
    const TqsTokens ends = m_top.endTokens();
    bool first = true;
    TqsToken* last = start;
    while (!m_finished && !failed()) {
        TqsToken* prior = m_program.lastToken();
        TqsToken* token = m_program.NextToken();
        TqsToken* previous = first ? start : prior;
        first = false;
        if (token && (token->tokenType() == ttRParen || ends.contains(token->tokenType())) &&
            operandMissing(token->tokenType())) {
            error(token, -1);
            break;
        }
        if (token && token->tokenType() == ttRParen && m_depth == 0 && m_afterOperand && !ends.contains(ttRParen)) {
            error(token, 8); // a ")" without its "("
            break;
        }
        if (m_program.CheckForError(token, prior, -1, m_expected + ends))
            break;
        last = token;
        dispatch(token, previous);
    }
    if (!failed())
        complete(last);
}

void TqsExpression::Builder::dispatch(TqsToken* token, TqsToken* previous)
{
    const TqsTokens ends = m_top.endTokens();
    switch (token->tokenType()) {
    case ttIdentifier:
        if (m_top.AllowAssignment && !m_top.Value1() && m_operands.empty() && m_ops.empty())
            statementStart(token);
        else
            operandName(token, false);
        break;
    case ttType:
        if (m_top.AllowAssignment && !m_top.Value1() && m_operands.empty() && m_ops.empty() &&
            castStatementStart(token))
            break;
        operandName(token, true);
        break;
    case ttNumber:
    case ttString:
        literal(token);
        break;
    case ttStar:
    case ttMinus:
    case ttPlus:
    case ttEqual:
    case ttLt:
    case ttGt:
    case ttSlash:
    case ttLe:
    case ttGe:
    case ttNe:
    case ttAnd:
    case ttDiv:
    case ttIs:
    case ttMod:
    case ttNot:
    case ttOr:
        operatorToken(token, previous);
        break;
    case ttLParen:
        m_ops.push_back({ttLParen, true, false});
        ++m_depth;
        m_operators += ttRParen;
        m_expected = TqsExpression::operandSet();
        m_afterOperand = false;
        break;
    case ttRParen:
        closeParen(token);
        break;
    case ttColonEqual:
        if (ends.contains(ttColonEqual)) {
            finish();
        } else {
            m_top.Operator = ttColonEqual;
            m_expected = TqsExpression::operandSet();
            m_afterOperand = false;
        }
        break;
    default:
        if (ends.contains(token->tokenType()))
            finish();
        else
            error(token, 13);
        break;
    }
}

// An identifier that opens a statement: an assignment target or a procedure call.
void TqsExpression::Builder::statementStart(TqsToken* token)
{
    const QByteArray& name = token->GetAsString();
    TqsValue* value = nullptr;
    if (m_program.IsAssignable(name, value)) {
        value = withObjectChain(value);
        m_top.SetValue1(value);
        if (!value->IsReference) {
            value->setEndTokens({ttSemiColon, ttColonEqual});
            value->Build(&m_program, token);
        }
        m_top.ReturnDataType = value->DataType();
        TqsToken* next = m_program.peekToken();
        if (!next || next->tokenType() != ttSemiColon)
            m_expected = {ttColonEqual};
        return;
    }
    if (m_program.IsProgram(name, value)) {
        m_top.SetValue1(value);
        value->setEndTokens(m_top.endTokens());
        value->Build(&m_program, token);
        m_expected = m_top.endTokens();
        return;
    }
    error(token, 11);
}

// A class name that opens a statement: a typecast with a property chain may be assigned to
// ("TFont(F).Bold := True;"), like a variable's chain; anything else is an operand.
bool TqsExpression::Builder::castStatementStart(TqsToken* token)
{
    TqsValue* value = nullptr;
    if (!m_program.IsClass(token->GetAsString(), value))
        return false;
    m_top.SetValue1(value);
    value->setEndTokens({ttSemiColon, ttColonEqual});
    value->Build(&m_program, token);
    m_top.ReturnDataType = value->DataType();
    TqsToken* next = m_program.peekToken();
    if (!next || next->tokenType() != ttSemiColon)
        m_expected = qsHasObjectChain(value) ? TqsTokens{ttColonEqual} : TqsTokens{ttSemiColon};
    return true;
}

void TqsExpression::Builder::operandName(TqsToken* token, bool isType)
{
    TqsValue* value = nullptr;
    if (!m_program.IsValue(token->GetAsString(), value)) {
        error(token, isType ? 9 : 11);
        return;
    }
    pushOperand(withObjectChain(value), token, true);
}

// A variable of a class type followed by ".", "[" or "as" reads its object and builds the chain
// after it.
TqsValue* TqsExpression::Builder::withObjectChain(TqsValue* value)
{
    TqsToken* next = m_program.peekToken();
    const bool chained =
        next && (next->tokenType() == ttPeriod || next->tokenType() == ttLBracket || next->tokenType() == ttAs);
    if (!value->IsReference || !chained || !qsIsClassType(value->DataType()))
        return value;
    return qsNewObjectAccess(value);
}

void TqsExpression::Builder::literal(TqsToken* token)
{
    TqsValue* value = nullptr;
    if (!m_program.LiteralToValue(token, value)) {
        error(m_start, -1);
        return;
    }
    pushOperand(value, token, false);
}

void TqsExpression::Builder::pushOperand(TqsValue* value, TqsToken* token, bool build)
{
    std::unique_ptr<TqsValue> owned(value->IsReference ? nullptr : value);
    if (build && owned) {
        const TqsTokens saved = value->endTokens();
        value->setEndTokens(m_operators + m_top.endTokens());
        value->Build(&m_program, token);
        value->setEndTokens(saved);
    }
    TqsToken* end = m_program.lastToken() ? m_program.lastToken() : token;
    owned.release();
    m_operands.push_back({value, end});
    m_expected = m_operators;
    m_afterOperand = true;
    if (failed())
        return;
    // An operand that completes a binary operator must fit its left operand.
    if (!m_ops.empty() && !m_ops.back().paren && !m_ops.back().unary && m_operands.size() >= 2) {
        TqsValue* left = m_operands[m_operands.size() - 2].value;
        if (!qsTypesCompatible(left->DataType(), value->DataType()))
            error(token, 1);
    }
}

void TqsExpression::Builder::operatorToken(TqsToken* token, TqsToken* previous)
{
    static const TqsTokens unaryAfter{ttColonEqual, ttStar,  ttLParen, ttMinus,      ttPlus,     ttEqual, ttLt,
                                      ttGt,         ttSlash, ttLe,     ttGe,         ttNe,       ttAnd,   ttDiv,
                                      ttMod,        ttNot,   ttOr,     ttUnaryMinus, ttUnaryPlus};
    if (++TqsRunControl::expressionNodes() > TqsRunControl::maxExpressionNodes) {
        error(token, qsExpressionLimitCode);
        return;
    }
    const TqsTokenType kind = token->tokenType();
    const bool signOrNot = kind == ttMinus || kind == ttPlus || kind == ttNot;
    if (signOrNot && previous && unaryAfter.contains(previous->tokenType())) {
        token->SetUnary(true);
        m_ops.push_back({token->tokenType(), false, true});
        m_expected = TqsExpression::operandSet();
        m_afterOperand = false;
        return;
    }
    if (kind == ttNot) {
        error(token, 13); // "not" between two operands
        return;
    }
    const Op op{kind, false, false};
    while (!m_ops.empty() && !m_ops.back().paren && precedence(m_ops.back()) >= precedence(op))
        reduce();
    m_ops.push_back(op);
    m_expected = TqsExpression::operandSet();
    m_afterOperand = false;
}

void TqsExpression::Builder::closeParen(TqsToken* token)
{
    if (m_depth == 0) {
        if (m_top.endTokens().contains(ttRParen))
            finish();
        else
            error(token, 8);
        return;
    }
    while (!m_ops.empty() && !m_ops.back().paren)
        reduce();
    if (!m_ops.empty())
        m_ops.pop_back();
    if (--m_depth == 0)
        m_operators -= ttRParen;
    m_expected = m_operators;
    m_afterOperand = true;
}

// Builds the node for the operator on top; a missing operand leaves its slot empty.
void TqsExpression::Builder::reduce()
{
    const Op op = m_ops.back();
    m_ops.pop_back();
    auto* node = new TqsExpression;
    node->AllowAssignment = false;
    node->m_level = quint16(std::min(m_depth, 0xFFFF));
    node->Operator = op.kind;
    Operand right{nullptr, nullptr};
    Operand left{nullptr, nullptr};
    if (!m_operands.empty()) {
        right = m_operands.back();
        m_operands.pop_back();
    }
    if (!op.unary && !m_operands.empty()) {
        left = m_operands.back();
        m_operands.pop_back();
    }
    if (op.unary) {
        node->SetValue1(right.value);
    } else if (left.value) {
        node->SetValue1(left.value);
        node->SetValue2(right.value);
    } else {
        node->SetValue1(right.value); // "x := + ;"-like leftovers: a lone operand
    }
    node->ReturnDataType = node->Value1() ? node->Value1()->DataType() : dtNone;
    m_operands.push_back({node, right.token, true});
}

void TqsExpression::Builder::complete(TqsToken* last)
{
    if (m_depth > 0) {
        error(last, 8); // an "(" never closed
        return;
    }
    while (!m_ops.empty())
        reduce();
    if (m_operands.empty())
        return;
    TqsValue* root = m_operands.back().value;
    const bool rootIsNode = m_operands.back().node;
    m_operands.pop_back();
    std::unique_ptr<TqsValue> owned(root->IsReference ? nullptr : root);
    if (!qsTypesCompatible(root->DataType(), m_top.ReturnDataType)) {
        error(last, 1);
        return;
    }
    owned.release();
    if (m_top.Operator == ttColonEqual)
        m_top.SetValue2(root);
    else if (rootIsNode && !m_top.AllowAssignment)
        takeOverRoot(static_cast<TqsExpression*>(root));
    else
        m_top.SetValue1(root);
}

// An expression that only gives a value (a condition, a bound, an argument) becomes its root
// operator node itself instead of a node without operator above it: the same evaluation, one
// node less. The expression keeps its own return type.
void TqsExpression::Builder::takeOverRoot(TqsExpression* root)
{
    TqsValue* left = root->takeOperand(root->m_op1);
    TqsValue* right = root->takeOperand(root->m_op2);
    m_top.Operator = root->Operator;
    delete root;
    m_top.SetValue1(left);
    m_top.SetValue2(right);
}

void TqsExpression::Builder::discard()
{
    for (const Operand& operand : m_operands) {
        if (operand.value && !operand.value->IsReference)
            delete operand.value;
    }
    m_operands.clear();
}

void TqsExpression::Build(TqsProgram* program, TqsToken* token)
{
    TqsRunControl::BuildGuard depth;
    if (!depth.ok()) {
        program->TokenToSyntaxError(token, TqsTokens(), qsNestingLimitCode);
        return;
    }
    int& nested = TqsRunControl::expressionBuildDepth();
    if (nested == 0)
        TqsRunControl::expressionNodes() = 0;
    struct Nested {
        int& n;
        explicit Nested(int& v) : n(v) { ++n; }
        ~Nested() { --n; }
    } nestedGuard(nested);
    Builder builder(*this, *program);
    builder.run(token);
    prepare();
    inlineIntegerLiterals();
}

} // namespace cave::qs
