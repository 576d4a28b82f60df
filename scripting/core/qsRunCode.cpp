// Lowering the node tree of a program into typed closures, and running them.
#include "qsRunCode.h"

#include "qsCaseStatement.h"
#include "qsErrors.h"
#include "qsExpression.h"
#include "qsExtendedValue.h"
#include "qsIfStatement.h"
#include "qsLoops.h"
#include "qsNumericValue.h"
#include "qsProgram.h"
#include "qsQSPProgramCallValue.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsVariableValue.h"

#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace cave::qs {

namespace {

using Statement = TqsRunCode::Statement;
using StatementList = TqsRunCode::StatementList;

// Keeps the low 32 bits as a signed value, wrapping modulo 2^32. For example, 2147483647 + 1
// computed in 64 bits is 2147483648, which becomes -2147483648.
qint32 wrap32(qint64 v)
{
    return qint32(quint32(quint64(v)));
}

// ---- expressions ---------------------------------------------------------------------

// An expression of Integer type without side effects (literals, Integer variables and their
// arithmetic): it always yields an Integer.
struct IntExpr {
    virtual ~IntExpr() = default;
    virtual qint32 eval() = 0;
};

struct IntConst final : IntExpr {
    explicit IntConst(qint32 v) : value(v) {}
    qint32 eval() override { return value; }
    qint32 value;
};

struct IntVar final : IntExpr {
    explicit IntVar(TqsVariableValue* v) : variable(v) {}
    // Reads the variable's storage directly as qint32 at each evaluation, so it sees every later
    // assignment. The builder makes this only for Integer variables that have storage.
    qint32 eval() override { return *static_cast<const qint32*>(variable->innerData()); }
    TqsVariableValue* variable;
};

// Operands of the Integer operators: a constant and a variable are read in place, anything
// else through its closure.
struct ConstOperand {
    qint32 value;
    qint32 get() const { return value; }
};
struct VarOperand {
    TqsVariableValue* variable;
    qint32 get() const { return *static_cast<const qint32*>(variable->innerData()); }
};
struct ExprOperand {
    std::unique_ptr<IntExpr> expression;
    qint32 get() const { return expression->eval(); }
};

// The operators of the Integer arithmetic of the tree (same wrapping and zero rules).
template <TqsTokenType Op> qint32 intArith(qint32 a, qint32 b)
{
    // Plus, minus and times are computed in 64 bits and then wrapped. Div by 0 yields 0 rather
    // than raising. Div by -1 negates in 64 bits, so -2147483648 div -1 wraps back to -2147483648
    // instead of overflowing. Otherwise division truncates: -7 div 2 is -3.
    if constexpr (Op == ttPlus)
        return wrap32(qint64(a) + b);
    else if constexpr (Op == ttMinus)
        return wrap32(qint64(a) - b);
    else if constexpr (Op == ttStar)
        return wrap32(qint64(a) * b);
    else if constexpr (Op == ttDiv)
        return b == 0 ? 0 : (b == -1 ? wrap32(-qint64(a)) : a / b);
    else {
        // Unlike div, mod by 0 raises EDivByZero. Mod by -1 is always 0, which keeps -2147483648
        // mod -1 from overflowing; -7 mod 2 is -1.
        if (b == 0)
            throw EDivByZero();
        return b == -1 ? 0 : a % b;
    }
}

template <TqsTokenType Op, class L, class R> struct IntArith final : IntExpr {
    IntArith(L l, R r) : left(std::move(l)), right(std::move(r)) {}
    qint32 eval() override
    {
        const qint32 b = right.get(); // the right operand first
        return intArith<Op>(left.get(), b);
    }
    L left;
    R right;
};

// A condition: a Boolean from a comparison of Integers, or the tree's own evaluation.
struct BoolExpr {
    virtual ~BoolExpr() = default;
    virtual bool eval() = 0;
};

// A signed comparison of two Integer operands, one instantiation per operator and operand form.
template <TqsTokenType Op, class L, class R> struct IntCompare final : BoolExpr {
    IntCompare(L l, R r) : left(std::move(l)), right(std::move(r)) {}
    bool eval() override
    {
        // The right operand is read before the left, as in the arithmetic closures.
        const qint32 b = right.get();
        const qint32 a = left.get();
        if constexpr (Op == ttEqual)
            return a == b;
        else if constexpr (Op == ttNe)
            return a != b;
        else if constexpr (Op == ttLt)
            return a < b;
        else if constexpr (Op == ttGt)
            return a > b;
        else if constexpr (Op == ttLe)
            return a <= b;
        else
            return a >= b;
    }
    L left;
    R right;
};

// Calls make(left, right) with each operand as the operand form that fits it.
template <class Make> auto withOperands(std::unique_ptr<IntExpr> left, std::unique_ptr<IntExpr> right, Make make)
{
    // right is captured by reference because it is still owned here until a branch moves it into
    // an ExprOperand.
    auto withRight = [&](auto l) {
        if (auto* c = dynamic_cast<IntConst*>(right.get()))
            return make(std::move(l), ConstOperand{c->value});
        if (auto* v = dynamic_cast<IntVar*>(right.get()))
            return make(std::move(l), VarOperand{v->variable});
        return make(std::move(l), ExprOperand{std::move(right)});
    };
    if (auto* c = dynamic_cast<IntConst*>(left.get()))
        return withRight(ConstOperand{c->value});
    if (auto* v = dynamic_cast<IntVar*>(left.get()))
        return withRight(VarOperand{v->variable});
    return withRight(ExprOperand{std::move(left)});
}

template <TqsTokenType Op>
std::unique_ptr<IntExpr> makeArith(std::unique_ptr<IntExpr> left, std::unique_ptr<IntExpr> right)
{
    return withOperands(std::move(left), std::move(right), [](auto l, auto r) -> std::unique_ptr<IntExpr> {
        return std::make_unique<IntArith<Op, decltype(l), decltype(r)>>(std::move(l), std::move(r));
    });
}

template <TqsTokenType Op>
std::unique_ptr<BoolExpr> makeCompare(std::unique_ptr<IntExpr> left, std::unique_ptr<IntExpr> right)
{
    return withOperands(std::move(left), std::move(right), [](auto l, auto r) -> std::unique_ptr<BoolExpr> {
        return std::make_unique<IntCompare<Op, decltype(l), decltype(r)>>(std::move(l), std::move(r));
    });
}

// The fallback for every condition that is not an Integer comparison of lowered operands: the node
// evaluates itself each time.
struct TreeCondition final : BoolExpr {
    explicit TreeCondition(TqsExpression* e) : expression(e) {}
    bool eval() override { return expression->Evaluate(); }
    TqsExpression* expression;
};

// A numeric result as the value classes would hold it: an Integer or an Extended.
struct Num {
    long double value;
    bool integer;
};

// A numeric expression without side effects (Integer, Extended and Double operands).
struct NumExpr {
    virtual ~NumExpr() = default;
    virtual Num eval() = 0;
};

struct NumFromInt final : NumExpr {
    explicit NumFromInt(std::unique_ptr<IntExpr> e) : expression(std::move(e)) {}
    Num eval() override { return {static_cast<long double>(expression->eval()), true}; }
    std::unique_ptr<IntExpr> expression;
};

struct NumConst final : NumExpr {
    explicit NumConst(long double v) : value(v) {}
    Num eval() override { return {value, false}; }
    long double value;
};

struct ExtendedVar final : NumExpr {
    explicit ExtendedVar(TqsVariableValue* v) : variable(v) {}
    // The Extended value is read in place and is never flagged as an Integer, even when it is
    // whole.
    Num eval() override { return {*static_cast<const long double*>(variable->innerData()), false}; }
    TqsVariableValue* variable;
};

struct DoubleVar final : NumExpr {
    explicit DoubleVar(TqsVariableValue* v) : variable(v) {}
    // The double is widened to long double and flagged as not an Integer, so any arithmetic on it
    // takes the float path.
    Num eval() override { return {*static_cast<const double*>(variable->innerData()), false}; }
    TqsVariableValue* variable;
};

// The numeric combination of the tree and the value classes: two Integers combine as
// Integers (wrapping), anything else through 80-bit floats, kept as an Integer when whole.
// Operands of the numeric operators: an Extended variable and an Integer expression are read
// in place, anything else through its closure.
struct ExtendedOperand {
    // kFloat rules out the Integer path at compile time when either side is an Extended variable.
    // The other operand forms decide from the integer flag at run time.
    static constexpr bool kFloat = true; // never an Integer
    TqsVariableValue* variable;
    Num get() const { return {*static_cast<const long double*>(variable->innerData()), false}; }
};
struct IntegerOperand {
    static constexpr bool kFloat = false;
    std::unique_ptr<IntExpr> expression;
    Num get() const { return {static_cast<long double>(expression->eval()), true}; }
};
struct NumOperand {
    static constexpr bool kFloat = false;
    std::unique_ptr<NumExpr> expression;
    Num get() const { return expression->eval(); }
};

// Two Integer values take the 64-bit path and are wrapped, except for the slash operator, which
// always goes through floats. For example, 7 div 2 gives 3 as an Integer, while 7 / 2 goes to
// qsNumericRaw. In 64 bits, -2147483648 div -1 is 2147483648, which wraps to -2147483648. Mod by
// -1 gives 0.
template <TqsTokenType Op, class L, class R> struct NumArith final : NumExpr {
    NumArith(L l, R r) : left(std::move(l)), right(std::move(r)) {}
    Num eval() override
    {
        const Num b = right.get();
        const Num a = left.get();
        if (Op != ttSlash && !L::kFloat && !R::kFloat && a.integer && b.integer) {
            const qint64 x = qint64(a.value);
            const qint64 y = qint64(b.value);
            if constexpr (Op == ttPlus)
                return {static_cast<long double>(wrap32(x + y)), true};
            else if constexpr (Op == ttMinus)
                return {static_cast<long double>(wrap32(x - y)), true};
            else if constexpr (Op == ttStar)
                return {static_cast<long double>(wrap32(x * y)), true};
            else if constexpr (Op == ttDiv)
                return {static_cast<long double>(y == 0 ? 0 : wrap32(x / y)), true};
            else {
                if (y == 0)
                    throw EDivByZero();
                return {static_cast<long double>(wrap32(x % y)), true};
            }
        }
        // Every other mix (Extended, Double, or slash) hands both values and the operator to
        // qsNumericRaw. qsFitsIntegerResult then decides whether the result is flagged as an
        // Integer.
        const long double raw = qsNumericRaw(a.value, b.value, Op);
        return {raw, qsFitsIntegerResult(raw)}; // a whole raw result is the Integer's value
    }
    L left;
    R right;
};

// An ExtendedVar becomes an ExtendedOperand with kFloat set. The Integer closure inside a
// NumFromInt is moved out, so it is read without the Num wrapper. DoubleVar, NumConst and nested
// arithmetic stay behind a NumOperand.
template <class Make> auto withNumOperands(std::unique_ptr<NumExpr> left, std::unique_ptr<NumExpr> right, Make make)
{
    auto withRight = [&](auto l) {
        if (auto* v = dynamic_cast<ExtendedVar*>(right.get()))
            return make(std::move(l), ExtendedOperand{v->variable});
        if (auto* i = dynamic_cast<NumFromInt*>(right.get()))
            return make(std::move(l), IntegerOperand{std::move(i->expression)});
        return make(std::move(l), NumOperand{std::move(right)});
    };
    if (auto* v = dynamic_cast<ExtendedVar*>(left.get()))
        return withRight(ExtendedOperand{v->variable});
    if (auto* i = dynamic_cast<NumFromInt*>(left.get()))
        return withRight(IntegerOperand{std::move(i->expression)});
    return withRight(NumOperand{std::move(left)});
}

template <TqsTokenType Op> std::unique_ptr<NumExpr> makeNumArith(std::unique_ptr<NumExpr> l, std::unique_ptr<NumExpr> r)
{
    return withNumOperands(std::move(l), std::move(r), [](auto a, auto b) -> std::unique_ptr<NumExpr> {
        return std::make_unique<NumArith<Op, decltype(a), decltype(b)>>(std::move(a), std::move(b));
    });
}

// Any operand as a scalar, the way the tree evaluates it.
struct ScalarExpr {
    virtual ~ScalarExpr() = default;
    virtual TqsScalar eval() = 0;
};

struct ScalarFromInt final : ScalarExpr {
    explicit ScalarFromInt(std::unique_ptr<IntExpr> e) : expression(std::move(e)) {}
    TqsScalar eval() override { return TqsScalar::ofInteger(expression->eval()); }
    std::unique_ptr<IntExpr> expression;
};

struct ScalarFromBool final : ScalarExpr {
    explicit ScalarFromBool(std::unique_ptr<BoolExpr> e) : expression(std::move(e)) {}
    TqsScalar eval() override { return TqsScalar::ofBoolean(expression->eval()); }
    std::unique_ptr<BoolExpr> expression;
};

struct ScalarConst final : ScalarExpr {
    explicit ScalarConst(TqsScalar s) : scalar(s) {}
    TqsScalar eval() override { return scalar; }
    TqsScalar scalar;
};

// A variable read by value (Integers and Booleans inline) or, on the right of an operand that
// may change it, by reference.
struct ScalarVar final : ScalarExpr {
    ScalarVar(TqsVariableValue* v, bool reference) : variable(v), byReference(reference) {}
    TqsScalar eval() override
    {
        // Read by value, the variable yields a scalar copy of its current contents. By reference,
        // it yields its inner value itself, so a change made by the left operand is seen when the
        // operator combines them.
        if (!byReference)
            return qsVariableScalar(variable);
        return TqsScalar::ofValue(variable->innerValue());
    }
    TqsVariableValue* variable;
    bool byReference;
};

// A value that evaluates itself (calls, literals of other types, objects, ...).
struct ScalarNode final : ScalarExpr {
    explicit ScalarNode(TqsValue* v) : value(v) {}
    // The node is asked at every evaluation, so calls run again each time.
    TqsScalar eval() override { return value->evalScalar(); }
    TqsValue* value;
};

// A call of a QSP program with lowered arguments (the call's own steps otherwise). Integer
// arguments without side effects are read straight into Integer values.
struct ScalarCall final : ScalarExpr {
    // integers is filled only if every argument is a lowered Integer expression. The first other
    // argument empties it. The pointers refer into the closures owned by arguments, so they live
    // exactly as long as this call.
    ScalarCall(TqsQSPProgramCallValue* c, std::vector<std::unique_ptr<ScalarExpr>> a) : call(c), arguments(std::move(a))
    {
        for (const auto& argument : arguments) {
            auto* whole = dynamic_cast<ScalarFromInt*>(argument.get());
            if (!whole) {
                integers.clear();
                break;
            }
            integers.push_back(whole->expression.get());
        }
    }
    TqsScalar eval() override
    {
        // Without a program the result is a default TqsScalar, and no argument is evaluated.
        TqsProgram* program = call->prepare();
        if (!program)
            return TqsScalar();
        // The guard lives until eval returns, so it spans both the argument evaluation and invoke.
        TqsQSPProgramCallValue::Depth depth(call->ProgramName);
        // Arguments beyond the program's parameter count are never evaluated: with 3 arguments and
        // 2 parameters, only the first two run. The builder lowers only calls with at most
        // kMaxArguments arguments, so count fits the array.
        const int count = std::min(int(arguments.size()), program->GetParameterCount());
        // Pre-sized for every call (at most kMaxArguments): no allocation, no set-up.
        union Values {
            Values() {}
            TqsScalar at[kMaxArguments];
        } values;
        // On the Integer path, each argument is read straight into an Integer scalar without
        // keepArgument.
        if (!integers.empty()) {
            for (int i = 0; i < count; ++i)
                values.at[i] = TqsScalar::ofInteger(integers[size_t(i)]->eval());
        } else {
            for (int i = 0; i < count; ++i)
                values.at[i] = call->keepArgument(arguments[size_t(i)]->eval());
        }
        return call->invoke(program, values.at, count);
    }
    static constexpr int kMaxArguments = 16;
    TqsQSPProgramCallValue* call;
    std::vector<std::unique_ptr<ScalarExpr>> arguments;
    std::vector<IntExpr*> integers; // the arguments' Integer closures when every one has one
};

// An operator node of the tree whose operands are lowered: the combination itself is the
// node's own (compare or combine), so every type rule stays where it is.
struct ScalarOperator final : ScalarExpr {
    // Compare and Combine hand the operands to the node's compare or combine. Wrap answers the
    // left value.
    enum class How : quint8 { Compare, Combine, Wrap };
    ScalarOperator(TqsExpression* n, How h, std::unique_ptr<ScalarExpr> l, std::unique_ptr<ScalarExpr> r)
        : node(n), how(h), left(std::move(l)), right(std::move(r))
    {
    }
    TqsScalar eval() override
    {
        // Both operands are evaluated, right first, before anything is decided. An absent operand
        // yields a default TqsScalar.
        const TqsScalar b = right ? right->eval() : TqsScalar();
        const TqsScalar a = left ? left->eval() : TqsScalar();
        // A left operand of kind None makes the whole result a default scalar, and the node is not
        // consulted. A None on the right is passed on to the node.
        if (a.kind == TqsScalar::None)
            return TqsScalar();
        // For two Integers, plus, minus and times are combined inline with 64-bit wrapping:
        // 2147483647 + 1 gives -2147483648. Any other operator still goes through combine.
        if (how == How::Combine && a.kind == TqsScalar::Integer && b.kind == TqsScalar::Integer) {
            // combine()'s own first case, inline.
            switch (node->Operator) {
            case ttPlus:
                return TqsScalar::ofInteger(wrap32(qint64(a.integer) + b.integer));
            case ttMinus:
                return TqsScalar::ofInteger(wrap32(qint64(a.integer) - b.integer));
            case ttStar:
                return TqsScalar::ofInteger(wrap32(qint64(a.integer) * b.integer));
            default:
                break;
            }
        }
        switch (how) {
        case How::Compare:
            return node->compare(a, b, node->Operator);
        case How::Combine:
            return node->combine(a, b, node->Operator);
        case How::Wrap:
            break;
        }
        // A Wrap with two operands answers the left value; the right one was evaluated only for
        // its effects.
        return a;
    }
    TqsExpression* node;
    How how;
    std::unique_ptr<ScalarExpr> left;
    std::unique_ptr<ScalarExpr> right;
};

// ---- statements ----------------------------------------------------------------------

// Runs a statement list as the tree does: a step and a clean bin for every statement.
inline void runList(const StatementList& list, TqsThrowAwayBin* bin)
{
    // The mark is taken once, before the first statement. After every statement the bin is cleared
    // back to it, so one statement's temporaries are gone before the next starts. An empty list
    // takes no step.
    const int mark = bin->GetCount();
    for (const auto& statement : list) {
        TqsRunControl::step();
        statement->run();
        bin->clearTo(mark);
    }
}

struct TreeStatement final : Statement {
    explicit TreeStatement(TqsStatement* s) : statement(s) {}
    void run() override { statement->Execute(); }
    TqsStatement* statement;
};

// Lowered wherever nothing needs to run, so the list keeps one entry, and one step, per child.
struct NoStatement final : Statement {
    void run() override {}
};

struct IntAssign final : Statement {
    IntAssign(TqsVariableValue* v, std::unique_ptr<IntExpr> e) : variable(v), expression(std::move(e)) {}
    void run() override
    {
        // The value is evaluated before the writability check, so an EDivByZero in it is still
        // raised even when the store is skipped.
        const qint32 value = expression->eval();
        if (!variable->isWritable())
            return;
        *static_cast<qint32*>(variable->innerData()) = value;
        // The change is reported only after the new value is in storage.
        variable->innerValue()->notifyValueChanged();
    }
    TqsVariableValue* variable;
    std::unique_ptr<IntExpr> expression;
};

struct ExtendedAssign final : Statement {
    ExtendedAssign(TqsVariableValue* v, std::unique_ptr<NumExpr> e) : variable(v), expression(std::move(e)) {}
    void run() override
    {
        const Num value = expression->eval();
        if (!variable->isWritable())
            return;
        *static_cast<long double*>(variable->innerData()) = value.value;
        variable->innerValue()->notifyValueChanged();
    }
    TqsVariableValue* variable;
    std::unique_ptr<NumExpr> expression;
};

// target := expression through the node's own assignment rules.
struct ScalarAssign final : Statement {
    ScalarAssign(TqsExpression* n, std::unique_ptr<ScalarExpr> e) : node(n), expression(std::move(e)) {}
    void run() override
    {
        // An Integer result with an Integer variable target is stored directly. Every other pair,
        // for example an Extended value into an Integer variable, goes through assignTo with the
        // node's own conversion rules. A None value assigns nothing.
        const TqsScalar value = expression->eval();
        if (value.kind == TqsScalar::Integer && integerTarget) {
            // assignTo()'s own first case, inline.
            if (integerTarget->isWritable()) {
                *static_cast<qint32*>(integerTarget->innerData()) = value.integer;
                integerTarget->innerValue()->notifyValueChanged();
            }
            // A non-writable Integer target ends the statement here; assignTo is not tried.
            return;
        }
        if (value.kind != TqsScalar::None && node->Value1())
            node->assignTo(node->Value1(), value);
    }
    TqsExpression* node;
    std::unique_ptr<ScalarExpr> expression;
    TqsVariableValue* integerTarget = nullptr; // the target when it is an Integer variable
};

// An if statement with its else-if links: the first link whose condition holds runs.
struct IfChain final : Statement {
    struct Link {
        std::unique_ptr<BoolExpr> condition; // none: always
        StatementList statements;
    };
    // Conditions are tried in order and stop at the first that holds, so later conditions are
    // never evaluated. A link without a condition always runs. The tail runs only when no link
    // ran. Temporaries of the conditions stay in the bin until the enclosing list clears to its
    // own mark.
    void run() override
    {
        for (const Link& link : links) {
            if (!link.condition || link.condition->eval()) {
                runList(link.statements, bin);
                return;
            }
        }
        if (tail)
            tail->run();
    }
    std::vector<Link> links;
    std::unique_ptr<Statement> tail; // an else part that is not an if statement
    TqsThrowAwayBin* bin = nullptr;
};

struct WhileLoop final : Statement {
    void run() override
    {
        // The condition is tested before each pass, and its temporaries are cleared before the
        // body runs. The extra step means even an empty body counts one step per pass.
        const int mark = bin->GetCount();
        for (;;) {
            const bool go = condition->eval();
            bin->clearTo(mark);
            if (!go)
                break;
            TqsRunControl::step();
            runList(body, bin);
        }
    }
    std::unique_ptr<BoolExpr> condition;
    StatementList body;
    TqsThrowAwayBin* bin = nullptr;
};

struct RepeatLoop final : Statement {
    void run() override
    {
        const int mark = bin->GetCount();
        for (;;) {
            TqsRunControl::step();
            runList(body, bin);
            // The body always runs at least once. Without a condition, the loop stops after that
            // single pass; with one, it repeats until the condition holds.
            const bool done = !condition || condition->eval();
            bin->clearTo(mark);
            if (done)
                break;
        }
    }
    std::unique_ptr<BoolExpr> condition;
    StatementList body;
    TqsThrowAwayBin* bin = nullptr;
};

// A for loop whose control variable is an Integer variable.
struct ForLoop final : Statement {
    void run() override
    {
        // Both bounds are evaluated once, before any pass. If the start bound fails, the end bound
        // is not evaluated. Their temporaries are cleared, and an unbounded loop runs no pass and
        // leaves the variable unchanged.
        const int mark = bin->GetCount();
        qint32 start = 0;
        qint32 end = 0;
        const bool bounded = qsForBound(startBound, start) && qsForBound(endBound, end);
        bin->clearTo(mark);
        if (!bounded)
            return;
        // The counter arrives as 64 bits and is wrapped on the store. A variable that cannot be
        // written only skips the store.
        auto write = [this](qint64 counter) {
            if (!variable->isWritable()) // a const parameter keeps its value
                return;
            *static_cast<qint32*>(variable->innerData()) = wrap32(counter);
            variable->innerValue()->notifyValueChanged();
        };
        qsRunForPasses(start, end, downTo, bin, mark, write, [this] { runList(body, bin); });
    }
    TqsVariableValue* variable = nullptr;
    TqsExpression* startBound = nullptr;
    TqsExpression* endBound = nullptr;
    bool downTo = false;
    StatementList body;
    TqsThrowAwayBin* bin = nullptr;
};

} // namespace

// Builds the lowered form; friend of the node classes whose parts it reads.
class TqsRunCodeBuilder {
  public:
    // Every lowered if and loop gets the program's one throw-away bin, so all marks and clears
    // refer to the same bin.
    explicit TqsRunCodeBuilder(TqsProgram* program) : m_bin(program->GetThrowAwayBin()) {}

    StatementList statements(TqsStatement* owner);

  private:
    using Operand = TqsExpression::Operand;
    using Kind = TqsExpression::Kind;

    std::unique_ptr<Statement> statement(TqsStatement* node);
    std::unique_ptr<Statement> assignment(TqsExpression* node);
    std::unique_ptr<Statement> ifChain(TqsIfStatement* node);
    std::unique_ptr<Statement> forLoop(TqsForLoop* node);
    std::unique_ptr<BoolExpr> condition(TqsExpression* node);

    static std::unique_ptr<IntExpr> integer(const Operand& operand);
    static std::unique_ptr<NumExpr> numeric(const Operand& operand);
    static std::unique_ptr<ScalarExpr> scalar(const Operand& operand, bool byReference);
    static bool integerVariable(const Operand& operand);

    TqsThrowAwayBin* m_bin;
};

// An Integer variable qualifies only with storage. One without it is left to the value classes.
bool TqsRunCodeBuilder::integerVariable(const Operand& o)
{
    return o.form() == Operand::Variable && o.variable()->innerType() == dtInteger && o.variable()->innerData();
}

// Answers a closure only for code that is provably Integer and free of side effects; null tells
// the caller to fall back. For example, i * 2 + 1 with Integer i becomes a plus over an
// ExprOperand and a ConstOperand, where the ExprOperand holds a times over a VarOperand and a
// ConstOperand.
std::unique_ptr<IntExpr> TqsRunCodeBuilder::integer(const Operand& o)
{
    switch (o.form()) {
    case Operand::IntegerLiteral:
    case Operand::InlineInteger:
        return std::make_unique<IntConst>(o.integerLiteral());
    case Operand::Variable:
        if (integerVariable(o))
            return std::make_unique<IntVar>(o.variable());
        return nullptr;
    case Operand::Node: {
        TqsExpression* node = o.node();
        // Only nodes of kind IntArith are lowered here, and only when both operands lower too.
        if (node->m_kind != Kind::IntArith)
            return nullptr;
        auto left = integer(node->m_op1);
        auto right = integer(node->m_op2);
        if (!left || !right)
            return nullptr;
        switch (node->Operator) {
        case ttPlus:
            return makeArith<ttPlus>(std::move(left), std::move(right));
        case ttMinus:
            return makeArith<ttMinus>(std::move(left), std::move(right));
        case ttStar:
            return makeArith<ttStar>(std::move(left), std::move(right));
        case ttDiv:
            return makeArith<ttDiv>(std::move(left), std::move(right));
        case ttMod:
            return makeArith<ttMod>(std::move(left), std::move(right));
        default:
            return nullptr;
        }
    }
    default:
        return nullptr;
    }
}

// Tries the Integer lowering first, then Extended and Double variables with storage. A variable of
// any other type gives null.
std::unique_ptr<NumExpr> TqsRunCodeBuilder::numeric(const Operand& o)
{
    if (auto whole = integer(o))
        return std::make_unique<NumFromInt>(std::move(whole));
    if (o.form() == Operand::Variable && o.variable()->innerData()) {
        if (o.variable()->innerType() == dtExtended)
            return std::make_unique<ExtendedVar>(o.variable());
        if (o.variable()->innerType() == dtDouble)
            return std::make_unique<DoubleVar>(o.variable());
        return nullptr;
    }
    // An Extended literal: its value never changes. (Only a literal: asking a call for its value
    // would run it now, before the statements before it.)
    if (auto* literal = o.form() == Operand::Generic ? dynamic_cast<TqsExtendedValue*>(o.value()) : nullptr;
        literal && !literal->IsReference) {
        return std::make_unique<NumConst>(literal->value());
    }
    // Past this point only operator nodes remain. The operator is checked first, then the kind,
    // and only Combine nodes are lowered. IntArith nodes were already taken by the Integer
    // lowering above.
    if (o.form() != Operand::Node)
        return nullptr;
    TqsExpression* node = o.node();
    switch (node->Operator) {
    case ttPlus:
    case ttMinus:
    case ttStar:
    case ttSlash:
    case ttDiv:
    case ttMod:
        break;
    default:
        return nullptr;
    }
    if (node->m_kind != Kind::Combine)
        return nullptr;
    auto left = numeric(node->m_op1);
    auto right = numeric(node->m_op2);
    if (!left || !right)
        return nullptr;
    switch (node->Operator) {
    case ttPlus:
        return makeNumArith<ttPlus>(std::move(left), std::move(right));
    case ttMinus:
        return makeNumArith<ttMinus>(std::move(left), std::move(right));
    case ttStar:
        return makeNumArith<ttStar>(std::move(left), std::move(right));
    case ttSlash:
        return makeNumArith<ttSlash>(std::move(left), std::move(right));
    case ttDiv:
        return makeNumArith<ttDiv>(std::move(left), std::move(right));
    // After the operator filter above, ttMod is the only operator left.
    default:
        return makeNumArith<ttMod>(std::move(left), std::move(right));
    }
}

// Returns null only for an absent operand or a one-operand wrap around one. Every other form gets
// a closure, with the tree node itself as the last resort.
std::unique_ptr<ScalarExpr> TqsRunCodeBuilder::scalar(const Operand& o, bool byReference)
{
    switch (o.form()) {
    case Operand::Empty:
        return nullptr;
    case Operand::IntegerLiteral:
    case Operand::InlineInteger:
        return std::make_unique<ScalarConst>(TqsScalar::ofInteger(o.integerLiteral()));
    case Operand::BooleanLiteral:
        return std::make_unique<ScalarConst>(TqsScalar::ofBoolean(o.booleanLiteral()));
    case Operand::Variable:
        return std::make_unique<ScalarVar>(o.variable(), byReference);
    case Operand::Generic:
        // Calls with more than kMaxArguments arguments are evaluated whole by their own node.
        if (auto* call = dynamic_cast<TqsQSPProgramCallValue*>(o.value());
            call && call->argumentCount() <= ScalarCall::kMaxArguments) {
            std::vector<std::unique_ptr<ScalarExpr>> arguments;
            for (int i = 0; i < call->argumentCount(); ++i) {
                TqsExpression* argument = call->argument(i);
                // Each argument is lowered as a node operand read by value. An argument that
                // lowers to a pure Integer closure makes the call eligible for its Integer
                // argument path.
                arguments.push_back(scalar(Operand(Operand::Node, argument), false));
            }
            return std::make_unique<ScalarCall>(call, std::move(arguments));
        }
        return std::make_unique<ScalarNode>(o.value());
    case Operand::Node:
        break;
    }
    TqsExpression* node = o.node();
    // An Integer-only subtree becomes a single Integer closure. For example, a + 1 with Integer a
    // yields an Integer scalar without consulting the node.
    if (auto whole = integer(o))
        return std::make_unique<ScalarFromInt>(std::move(whole));
    using How = ScalarOperator::How;
    How how = How::Wrap;
    switch (node->m_kind) {
    case Kind::IntCompare:
    case Kind::Compare:
        how = How::Compare;
        break;
    case Kind::Combine:
        how = How::Combine;
        break;
    case Kind::Wrap:
        // A wrap with one operand collapses into that operand's closure, with no node of its own.
        if (node->m_op2.form() == Operand::Empty)
            return scalar(node->m_op1, false); // a group or an argument: its one operand
        how = How::Wrap;
        break;
    default:
        return std::make_unique<ScalarNode>(node); // an assignment inside an expression
    }
    // The right operand first; read by reference when the left one may change it.
    auto right = scalar(node->m_op2, node->m_leftMayChangeRight);
    auto left = scalar(node->m_op1, false);
    return std::make_unique<ScalarOperator>(node, how, std::move(left), std::move(right));
}

std::unique_ptr<BoolExpr> TqsRunCodeBuilder::condition(TqsExpression* wrapper)
{
    // A condition is its root operator node, or a wrapper around one.
    TqsExpression* node = wrapper;
    // Only one wrapping layer is looked through, and only when it holds a single operator node.
    if (wrapper->m_kind == Kind::Wrap && wrapper->m_op2.form() == Operand::Empty &&
        wrapper->m_op1.form() == Operand::Node)
        node = wrapper->m_op1.node();
    // Lowered only when the node is an IntCompare of two lowerable Integer operands. For example,
    // (i < 10) becomes a less-than over a VarOperand and a ConstOperand.
    if (node->m_kind == Kind::IntCompare) {
        auto left = integer(node->m_op1);
        auto right = integer(node->m_op2);
        if (left && right) {
            switch (node->Operator) {
            case ttEqual:
                return makeCompare<ttEqual>(std::move(left), std::move(right));
            case ttNe:
                return makeCompare<ttNe>(std::move(left), std::move(right));
            case ttLt:
                return makeCompare<ttLt>(std::move(left), std::move(right));
            case ttGt:
                return makeCompare<ttGt>(std::move(left), std::move(right));
            case ttLe:
                return makeCompare<ttLe>(std::move(left), std::move(right));
            case ttGe:
                return makeCompare<ttGe>(std::move(left), std::move(right));
            default:
                break;
            }
        }
    }
    // The fallback evaluates the original wrapper, not the unwrapped node, so the tree runs the
    // condition as written.
    return std::make_unique<TreeCondition>(wrapper);
}

std::unique_ptr<Statement> TqsRunCodeBuilder::assignment(TqsExpression* node)
{
    // Non-assignments, such as call statements, and in-place appends answer null and run as tree
    // statements.
    if (node->m_kind != Kind::Assign || node->m_appendInPlace)
        return nullptr;
    const Operand& target = node->m_op1;
    // Integer targets take an Integer-only right side, and Extended targets a numeric one.
    // Anything else falls through to the scalar assignment below.
    if (target.form() == Operand::Variable && target.variable()->innerData()) {
        TqsVariableValue* variable = target.variable();
        if (variable->innerType() == dtInteger) {
            if (auto value = integer(node->m_op2))
                return std::make_unique<IntAssign>(variable, std::move(value));
        } else if (variable->innerType() == dtExtended) {
            if (auto value = numeric(node->m_op2))
                return std::make_unique<ExtendedAssign>(variable, std::move(value));
        }
    }
    // Without a right side, the node runs its own statement.
    if (node->m_op2.form() == Operand::Empty)
        return nullptr;
    auto assign = std::make_unique<ScalarAssign>(node, scalar(node->m_op2, false));
    // The direct Integer store in ScalarAssign applies only to an Integer variable with storage,
    // as in the Integer lowering.
    if (target.form() == Operand::Variable && target.variable()->innerType() == dtInteger &&
        target.variable()->innerData())
        assign->integerTarget = target.variable();
    return assign;
}

std::unique_ptr<Statement> TqsRunCodeBuilder::ifChain(TqsIfStatement* node)
{
    auto chain = std::make_unique<IfChain>();
    chain->bin = m_bin;
    // Else parts that are if statements become further links of the same chain instead of nested
    // chains. A different else part becomes the tail and ends the walk. A dynamic_cast of a null
    // else part ends it as well.
    for (TqsIfStatement* link = node; link;) {
        IfChain::Link part;
        if (link->condition())
            part.condition = condition(link->condition());
        part.statements = statements(link);
        chain->links.push_back(std::move(part));
        TqsStatement* next = link->elsePart();
        link = dynamic_cast<TqsIfStatement*>(next);
        if (!link && next)
            chain->tail = statement(next);
    }
    return chain;
}

std::unique_ptr<Statement> TqsRunCodeBuilder::forLoop(TqsForLoop* node)
{
    // A loop missing its variable or either bound runs nothing but still counts as one statement.
    if (!node->m_variable || !node->m_start || !node->m_end)
        return std::make_unique<NoStatement>();
    auto* variable = dynamic_cast<TqsVariableValue*>(node->m_variable->singleValue());
    // A control variable that is not an Integer with storage leaves the whole loop to the tree.
    if (!variable || variable->innerType() != dtInteger || !variable->innerData())
        return nullptr;
    auto loop = std::make_unique<ForLoop>();
    loop->variable = variable;
    loop->startBound = node->m_start;
    loop->endBound = node->m_end;
    loop->downTo = node->m_downTo;
    loop->body = statements(node);
    loop->bin = m_bin;
    return loop;
}

std::unique_ptr<Statement> TqsRunCodeBuilder::statement(TqsStatement* node)
{
    std::unique_ptr<Statement> lowered;
    // Dispatches on the node's dynamic type. Whatever yields no lowered form, including a
    // non-assignment expression, runs as a TreeStatement, so every statement has an entry.
    if (auto* expression = dynamic_cast<TqsExpression*>(node)) {
        lowered = assignment(expression);
    } else if (auto* branch = dynamic_cast<TqsIfStatement*>(node)) {
        lowered = ifChain(branch);
    } else if (auto* loop = dynamic_cast<TqsForLoop*>(node)) {
        lowered = forLoop(loop);
    } else if (auto* loop = dynamic_cast<TqsWhileLoop*>(node)) {
        // A while loop without a condition never runs its body.
        if (loop->m_condition) {
            auto whileLoop = std::make_unique<WhileLoop>();
            whileLoop->condition = condition(loop->m_condition);
            whileLoop->body = statements(loop);
            whileLoop->bin = m_bin;
            lowered = std::move(whileLoop);
        } else {
            lowered = std::make_unique<NoStatement>();
        }
    } else if (auto* loop = dynamic_cast<TqsRepeatLoop*>(node)) {
        auto repeatLoop = std::make_unique<RepeatLoop>();
        // A repeat loop without a condition is kept, with a null condition, so its body runs
        // exactly once.
        if (loop->m_condition)
            repeatLoop->condition = condition(loop->m_condition);
        repeatLoop->body = statements(loop);
        repeatLoop->bin = m_bin;
        lowered = std::move(repeatLoop);
    }
    if (!lowered)
        lowered = std::make_unique<TreeStatement>(node);
    return lowered;
}

StatementList TqsRunCodeBuilder::statements(TqsStatement* owner)
{
    StatementList list;
    // There is exactly one entry per ordinary child, so the lowered list takes the same number of
    // steps as the tree.
    list.reserve(size_t(owner->GetChildCount()));
    for (int i = 0; i < owner->GetChildCount(); ++i) {
        TqsStatement* node = owner->GetChildForIndex(i)->asStatement();
        if (node)
            list.push_back(statement(node));
        else
            list.push_back(std::make_unique<NoStatement>()); // still a step
    }
    return list;
}

TqsRunCode::TqsRunCode(TqsProgram* program)
{
    TqsRunCodeBuilder builder(program);
    // The frame lists the parameters, then the local variables, then the result variable when the
    // program has one.
    m_statements = builder.statements(program);
    for (int i = 0; i < program->GetParameterCount(); ++i)
        m_frame.push_back(program->GetParameterForIndex(i));
    for (int i = 0; i < program->GetLocalVarCount(); ++i)
        m_frame.push_back(program->GetLocalVarForIndex(i));
    if (TqsVariableValue* result = program->resultVariable())
        m_frame.push_back(result);
}

TqsRunCode::~TqsRunCode() = default;

} // namespace cave::qs
