// Expressions: the node, its operands and its evaluation.
#include "qsExpression.h"

#include "qsBooleanValue.h"
#include "qsErrors.h"
#include "qsIntegerValue.h"
#include "qsRunControl.h"
#include "qsTypeNames.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

#include <QVarLengthArray>
#include <QVariant>

#include <limits>
#include <typeinfo>
#include <vector>

namespace cave::qs {

namespace {

constexpr qint32 kIntMax = std::numeric_limits<qint32>::max();

// Low 32 bits, as Integer overflow wraps around.
qint32 wrap32(qint64 v)
{
    // The conversion through unsigned types keeps the low 32 bits without overflow. For example,
    // 2147483647 + 1 = 2147483648 becomes -2147483648.
    return qint32(quint32(quint64(v)));
}

// Reads an Integer from an unboxed scalar or from an Integer value's storage. Otherwise it returns
// false and leaves `out` unchanged.
bool readInteger(const TqsScalar& s, qint32& out)
{
    if (s.kind == TqsScalar::Integer) {
        out = s.integer;
        return true;
    }
    if (s.kind == TqsScalar::Value && s.value->DataType() == dtInteger) {
        if (const void* p = s.value->GetPointerToValue()) {
            out = *static_cast<const qint32*>(p);
            return true;
        }
    }
    return false;
}

// Same as readInteger, for Boolean: an unboxed scalar or a Boolean value's storage.
bool readBoolean(const TqsScalar& s, bool& out)
{
    if (s.kind == TqsScalar::Boolean) {
        out = s.boolean;
        return true;
    }
    if (s.kind == TqsScalar::Value && s.value->DataType() == dtBoolean) {
        if (const void* p = s.value->GetPointerToValue()) {
            out = *static_cast<const bool*>(p);
            return true;
        }
    }
    return false;
}

// Points into the value's own storage, so the pointer is only good while that value lives.
// Non-String scalars give null.
const QByteArray* readString(const TqsScalar& s)
{
    if (s.kind == TqsScalar::Value && s.value->DataType() == dtString)
        return static_cast<const QByteArray*>(s.value->GetPointerToValue());
    return nullptr;
}

// Uses only == and <: ">" is b < a and "<=" is !(b < a). Any other operator, ttIs included, gives
// false.
template <typename T> bool compareBy(const T& a, const T& b, TqsTokenType op)
{
    switch (op) {
    case ttEqual:
        return a == b;
    case ttNe:
        return !(a == b);
    case ttLt:
        return a < b;
    case ttGt:
        return b < a;
    case ttLe:
        return !(b < a);
    case ttGe:
        return !(a < b);
    default:
        return false;
    }
}

} // namespace

// An 8-byte alignment leaves the three low bits of every value pointer free for the operand's form
// tag.
static_assert(alignof(TqsValue) >= 8, "an operand keeps its form in the low bits of the pointer");

// Only meaningful when the form is Variable. Callers check form() first.
TqsVariableValue* TqsExpression::Operand::variable() const
{
    return static_cast<TqsVariableValue*>(pointer());
}

// A 64-bit word holds the 32-bit number in its high half, with the form tag in the low bits.
static_assert(sizeof(quintptr) == 8, "an inline Integer literal sits in the high half of the operand word");

TqsExpression::Operand TqsExpression::Operand::inlineInteger(qint32 number)
{
    Operand operand;
    // For example, -1 becomes 0xFFFFFFFF00000000 | InlineInteger, with no object behind it.
    operand.m_bits = (quintptr(quint32(number)) << 32) | InlineInteger;
    return operand;
}

qint32 TqsExpression::Operand::integerLiteral() const
{
    // Any other form must point at an exact TqsIntegerValue, which classify makes sure of with
    // typeid.
    if (form() == InlineInteger)
        return qint32(quint32(m_bits >> 32));
    return static_cast<const TqsIntegerValue*>(pointer())->value();
}

bool TqsExpression::Operand::booleanLiteral() const
{
    // Valid only for the BooleanLiteral form.
    return static_cast<const TqsBooleanValue*>(pointer())->value();
}

TqsExpression::TqsExpression()
{
    setOrderedChildren(true);
}

TqsExpression::~TqsExpression()
{
    // Each operand is detached first: notifications stop and it is released if this node is its
    // parent. Only owned values are deleted; referenced ones are left alone.
    for (TqsValue* v : {takeOperand(m_op2), takeOperand(m_op1)}) {
        if (v && !v->IsReference)
            delete v;
    }
}

// ttIs counts as a comparison and so gets Kind::Compare. prepare keeps it off the Integer path,
// and compare hands it straight to CompareValue.
bool TqsExpression::isComparison(TqsTokenType op)
{
    switch (op) {
    case ttEqual:
    case ttLt:
    case ttGt:
    case ttLe:
    case ttGe:
    case ttNe:
    case ttIs:
        return true;
    default:
        return false;
    }
}

// ---- operands -------------------------------------------------------------------------

TqsExpression::Operand TqsExpression::classify(TqsValue* value)
{
    if (!value)
        return Operand();
    // The order matters: nodes and variables come before literals. The typeid tests match exact
    // classes only, so a subclass of either literal class becomes Generic.
    if (dynamic_cast<TqsExpression*>(value))
        return Operand(Operand::Node, value);
    if (dynamic_cast<TqsVariableValue*>(value))
        return Operand(Operand::Variable, value);
    if (!value->IsReference) {
        // Literals of exactly these classes: the operand reads their stored value directly.
        if (typeid(*value) == typeid(TqsIntegerValue))
            return Operand(Operand::IntegerLiteral, value);
        if (typeid(*value) == typeid(TqsBooleanValue))
            return Operand(Operand::BooleanLiteral, value);
    }
    // Generic covers everything else, which is evaluated through its own virtual evalScalar.
    return Operand(Operand::Generic, value);
}

void TqsExpression::setOperand(Operand& slot, TqsValue* value, int childType)
{
    // Setting the same pointer again must not delete it. Referenced old operands are dropped but
    // not deleted.
    if (TqsValue* old = takeOperand(slot); old && old != value && !old->IsReference)
        delete old;
    if (value) {
        if (!value->IsReference) {
            // The value is taken off its old parent and tagged with the slot's child type, so
            // AddChild and RemoveChild can find its slot later.
            value->SetParent(nullptr);
            value->setChildTypeValue(childType);
            adopt(value); // an owned operand leaves through RemoveChild: no link needed
        } else {
            AddNotify(value); // a referenced one tells when it goes away
        }
    }
    // The kind and flags depend on both operands, so they are recomputed on every change.
    slot = classify(value);
    prepare();
}

// An inline Integer has no object. When one is asked for, it is created, adopted and stored back
// as an IntegerLiteral, so later calls return the same object even though the method is const.
TqsValue* TqsExpression::operandValue(Operand& slot) const
{
    if (slot.form() != Operand::InlineInteger)
        return slot.value();
    TqsValue* literal = qsNewIntegerValue(slot.integerLiteral());
    literal->setChildTypeValue(&slot == &m_op1 ? child::Value1 : child::Value2);
    const_cast<TqsExpression*>(this)->adopt(literal);
    slot = Operand(Operand::IntegerLiteral, literal);
    return literal;
}

// Gives the type of an inline Integer without building an object for it.
TqsDataType TqsExpression::operandType(const Operand& slot)
{
    if (slot.form() == Operand::InlineInteger)
        return dtInteger;
    return slot.value() ? slot.value()->DataType() : dtNone;
}

// Walks the tree with an explicit stack instead of recursion. Each plain Integer literal object is
// replaced by an inline word and freed.
void TqsExpression::inlineIntegerLiterals()
{
    // The literals came from source through the builder: nothing else points at them, and a
    // plain one is remade alike on demand.
    auto plain = [](TqsValue* v) {
        // These conditions rule out anything that could not be rebuilt from the number alone:
        // listeners, children, non-default flags, a result value or end tokens.
        return !v->hasNotifyList() && v->GetChildCount() == 0 && v->IsPublished && !v->IsReadOnly &&
               !v->HasPropertyValue && !v->isInThrowAwayBin() && !v->GetResultValue() && v->endTokens().isEmpty();
    };
    std::vector<TqsExpression*> pending{this};
    while (!pending.empty()) {
        TqsExpression* node = pending.back();
        pending.pop_back();
        for (Operand* slot : {&node->m_op1, &node->m_op2}) {
            // Nested expressions are queued. Variable, Boolean and Generic operands stay as they
            // are.
            if (slot->form() == Operand::Node) {
                pending.push_back(slot->node());
            } else if (slot->form() == Operand::IntegerLiteral && plain(slot->value())) {
                TqsValue* literal = slot->value();
                *slot = Operand::inlineInteger(slot->integerLiteral());
                // The literal is released before it is deleted, so the node no longer holds it as
                // a child.
                node->release(literal);
                delete literal;
            }
        }
    }
}

// The slot is cleared before anything else. The value is returned undeleted, and the caller
// decides whether to delete it.
TqsValue* TqsExpression::takeOperand(Operand& slot)
{
    TqsValue* value = slot.value();
    slot = Operand();
    if (value) {
        RemoveNotify(value);
        if (value->parent() == this)
            release(value);
    }
    return value;
}

void TqsExpression::SetValue1(TqsValue* value)
{
    setOperand(m_op1, value, child::Value1);
}

void TqsExpression::SetValue2(TqsValue* value)
{
    // On a unary operator the call does nothing: the value is neither adopted nor deleted here.
    if (isUnaryOperator(Operator))
        return;
    setOperand(m_op2, value, child::Value2);
}

// Chooses the evaluation kind once, whenever the operator or an operand changes, so that
// evalScalar only has to switch on it.
void TqsExpression::prepare()
{
    // Order: assignment first. A missing operator, or one outside operatorSet, becomes Wrap, which
    // yields the left operand. Then comparisons, and everything else is Combine.
    if (Operator == ttColonEqual)
        m_kind = Kind::Assign;
    else if (Operator == ttUnknown || !operatorSet().contains(Operator))
        m_kind = Kind::Wrap;
    else if (isComparison(Operator))
        m_kind = Kind::Compare;
    else
        m_kind = Kind::Combine;
    // Both operands count as Integer by declaration when each is an Integer literal, an Integer
    // variable or an IntArith node. For example, (a + 1) * 2 with Integer a makes both nodes
    // IntArith. Non-arithmetic operators such as and/or stay Combine.
    if ((m_kind == Kind::Compare && Operator != ttIs) || m_kind == Kind::Combine) {
        auto integral = [](const Operand& o) {
            return o.isIntegerLiteral() || (o.form() == Operand::Variable && o.variable()->innerType() == dtInteger) ||
                   (o.form() == Operand::Node && o.node()->m_kind == Kind::IntArith);
        };
        const bool arithmetic =
            Operator == ttPlus || Operator == ttMinus || Operator == ttStar || Operator == ttDiv || Operator == ttMod;
        if (integral(m_op1) && integral(m_op2))
            m_kind = m_kind == Kind::Compare ? Kind::IntCompare : (arithmetic ? Kind::IntArith : m_kind);
    }
    // The right operand is evaluated first. If the left one could run code (Generic), the right
    // variable is read by reference, so its contents are seen only after the left side has run.
    m_leftMayChangeRight = false;
    if (m_op1.form() == Operand::Generic)
        m_leftMayChangeRight = true;
    else if (m_op1.form() == Operand::Node)
        m_leftMayChangeRight =
            m_op1.node()->m_leftMayChangeRight || m_op1.node()->m_op2.form() == Operand::Generic ||
            (m_op1.node()->m_op2.form() == Operand::Node && m_op1.node()->m_op2.node()->m_leftMayChangeRight);
    m_appendInPlace = false;
    // Example: s := s + a + b has m_op2 = ((s + a) + b). Walking left reaches (s + a), whose left
    // operand is s, so the flag is set. For s := a + s it is not set.
    if (Operator == ttColonEqual && m_op1.form() == Operand::Variable && m_op2.form() == Operand::Node) {
        // s := s + x, or s := s + x + y ...: the chain of "+" down to its left end
        const TqsExpression* plus = m_op2.node();
        while (plus->Operator == ttPlus && plus->m_op1.form() == Operand::Node)
            plus = plus->m_op1.node();
        m_appendInPlace = plus->Operator == ttPlus && plus->m_op1.form() == Operand::Variable &&
                          plus->m_op1.variable() == m_op1.variable() && m_op1.variable()->innerType() == dtString;
    }
}

// Value1 and Value2 children go into the operand slots rather than the general child list.
void TqsExpression::AddChild(TqsRelative* node)
{
    TqsValue* value = node->asValue();
    if (value && node->ChildType() == child::Value1) {
        SetValue1(value);
        return;
    }
    if (value && node->ChildType() == child::Value2) {
        SetValue2(value);
        return;
    }
    TqsValue::AddChild(node);
}

// The operand is detached but not deleted, and the kind is recomputed for the slot left empty.
void TqsExpression::RemoveChild(TqsRelative* node)
{
    if (node == m_op1.value()) {
        takeOperand(m_op1);
        prepare();
        return;
    }
    if (node == m_op2.value()) {
        takeOperand(m_op2);
        prepare();
        return;
    }
    TqsValue::RemoveChild(node);
}

// A referenced operand that is going away only has its slot cleared. Nothing is released or
// deleted here.
void TqsExpression::Notify(TqsCommunicator* communicator, int operation)
{
    TqsValue::Notify(communicator, operation);
    if (operation != opRemove)
        return;
    if (communicator == m_op1.value())
        m_op1 = Operand();
    if (communicator == m_op2.value())
        m_op2 = Operand();
}

// Operands are numbered after the inherited children. The first index past them is op1 if present,
// else op2.
int TqsExpression::GetAllChildCount() const
{
    return TqsValue::GetAllChildCount() + (m_op1.present() ? 1 : 0) + (m_op2.present() ? 1 : 0);
}

TqsRelative* TqsExpression::GetAllChildForIndex(int index) const
{
    const int inherited = TqsValue::GetAllChildCount();
    if (index < inherited)
        return TqsValue::GetAllChildForIndex(index);
    // Asking for an inline Integer here creates its object through operandValue.
    if (index == inherited && m_op1.present())
        return operandValue(m_op1);
    return operandValue(m_op2);
}

// True when that index is an inline Integer, which has no object until one is asked for.
bool TqsExpression::isInlineChild(int index) const
{
    const int inherited = TqsValue::GetAllChildCount();
    if (index < inherited)
        return false;
    const Operand& slot = index == inherited && m_op1.present() ? m_op1 : m_op2;
    return slot.form() == Operand::InlineInteger;
}

// Unwraps operator-less single-operand nodes: ((x)) gives x. Anything with an operator or two
// operands gives null.
TqsValue* TqsExpression::singleValue() const
{
    if (Operator != ttUnknown || m_op2.present() || !m_op1.present())
        return nullptr;
    if (m_op1.form() == Operand::Node)
        return m_op1.node()->singleValue();
    return operandValue(m_op1);
}

// ---- properties -----------------------------------------------------------------------

TqsDataType TqsExpression::DataType()
{
    // Comparison and logical operators always report Boolean. Otherwise the type is that of op1,
    // or of op2 when op1 is absent.
    switch (Operator) {
    case ttEqual:
    case ttLt:
    case ttGt:
    case ttLe:
    case ttGe:
    case ttNe:
    case ttIs:
    case ttAnd:
    case ttNot:
    case ttOr:
        return dtBoolean;
    default:
        break;
    }
    if (m_op1.present())
        return operandType(m_op1);
    return operandType(m_op2);
}

QByteArray TqsExpression::AsString()
{
    // Describes ReturnDataType, not DataType(), prefixed with "Assignment: " when assignment is
    // allowed.
    const QByteArray name = qsGetDataTypeAsString(ReturnDataType);
    return AllowAssignment ? "Assignment: " + name : name;
}

void TqsExpression::Initialize()
{
    // Operands are not among the inherited children, so they are initialized here as well.
    TqsValue::Initialize();
    if (m_op1.value())
        m_op1.value()->Initialize();
    if (m_op2.value())
        m_op2.value()->Initialize();
}

// ---- evaluation -----------------------------------------------------------------------

inline TqsScalar TqsExpression::evalOperand(const Operand& o, bool byReference)
{
    // Integer and Boolean variables are copied straight from their storage unless byReference is
    // set. Otherwise the variable's value object itself is returned.
    switch (o.form()) {
    case Operand::Empty:
        return TqsScalar();
    case Operand::IntegerLiteral:
    case Operand::InlineInteger:
        return TqsScalar::ofInteger(o.integerLiteral());
    case Operand::BooleanLiteral:
        return TqsScalar::ofBoolean(o.booleanLiteral());
    case Operand::Variable: {
        TqsVariableValue* v = o.variable();
        if (!byReference) {
            if (v->innerType() == dtInteger && v->innerData())
                return TqsScalar::ofInteger(*static_cast<const qint32*>(v->innerData()));
            if (v->innerType() == dtBoolean && v->innerData())
                return TqsScalar::ofBoolean(*static_cast<const bool*>(v->innerData()));
        }
        return TqsScalar::ofValue(v->innerValue());
    }
    case Operand::Node:
        // Called non-virtually, for nested nodes only.
        return o.node()->TqsExpression::evalScalar();
    case Operand::Generic:
        return o.pointer()->evalScalar();
    }
    return TqsScalar();
}

TqsScalar TqsExpression::evalScalar()
{
    switch (m_kind) {
    case Kind::Assign:
        return evalAssignment();
    case Kind::IntArith:
    case Kind::IntCompare: {
        // Both operands are Integers by their declaration: no conversions to look at.
        const TqsScalar right = evalOperand(m_op2, m_leftMayChangeRight);
        const TqsScalar left = evalOperand(m_op1, false);
        // Used only when both operands arrive as plain Integers. A by-reference right operand
        // arrives as a Value and goes to compare or combine, which read it from storage.
        if (left.kind == TqsScalar::Integer && right.kind == TqsScalar::Integer) {
            const qint32 a = left.integer;
            const qint32 b = right.integer;
            switch (Operator) {
            case ttPlus:
                return TqsScalar::ofInteger(wrap32(qint64(a) + b));
            case ttMinus:
                return TqsScalar::ofInteger(wrap32(qint64(a) - b));
            case ttStar:
                return TqsScalar::ofInteger(wrap32(qint64(a) * b));
            case ttDiv:
                // Integer division by zero gives 0, while mod throws. a / -1 is negated in 64
                // bits: -2147483648 div -1 gives 2147483648, which wraps to -2147483648.
                if (b == 0)
                    return TqsScalar::ofInteger(0);
                return TqsScalar::ofInteger(b == -1 ? wrap32(-qint64(a)) : a / b);
            case ttMod:
                if (b == 0)
                    throw EDivByZero();
                // x mod -1 is 0, which also keeps -2147483648 % -1 from overflowing in C++.
                return TqsScalar::ofInteger(b == -1 ? 0 : a % b);
            default:
                return TqsScalar::ofBoolean(compareBy(a, b, Operator));
            }
        }
        // A left operand with no value makes the whole node valueless.
        if (left.kind == TqsScalar::None)
            return TqsScalar();
        return m_kind == Kind::IntCompare ? compare(left, right, Operator) : combine(left, right, Operator);
    }
    default:
        break;
    }
    // The right operand first, then the left one.
    const TqsScalar right = evalOperand(m_op2, m_leftMayChangeRight);
    const TqsScalar left = evalOperand(m_op1, false);
    if (left.kind == TqsScalar::None)
        return TqsScalar();
    switch (m_kind) {
    case Kind::Compare:
        return compare(left, right, Operator);
    case Kind::Combine:
        return combine(left, right, Operator);
    default:
        // Wrap yields the left operand unchanged.
        return left;
    }
}

// An assignment never yields a value. A right side with no value assigns nothing.
TqsScalar TqsExpression::evalAssignment()
{
    TqsScalar right;
    // tryAppendInPlace returns true on each of its paths, so the general path below runs only when
    // m_appendInPlace is false.
    if (m_appendInPlace && tryAppendInPlace(right))
        return TqsScalar();
    // An inline left operand cannot be a target, but operandValue still gives an object for any
    // present slot.
    right = evalOperand(m_op2, false);
    if (right.kind != TqsScalar::None && m_op1.present())
        assignTo(operandValue(m_op1), right);
    return TqsScalar();
}

// s := s + x (+ y ...) on a String variable appends in place (same result, no copy of s):
// joining many pieces takes the time of the pieces, not of the text so far at each step.
bool TqsExpression::tryAppendInPlace(TqsScalar&)
{
    // The chain of "+" from the outermost one down to the one whose left operand is s.
    QVarLengthArray<TqsExpression*, 8> chain;
    // Collects the "+" nodes from the outermost down to the one whose left operand is not a node.
    // prepare has checked that this operand is the variable itself.
    for (TqsExpression* plus = m_op2.node();; plus = plus->m_op1.node()) {
        chain.push_back(plus);
        if (plus->m_op1.form() != Operand::Node)
            break;
    }
    // The addends, left to right.
    QVarLengthArray<TqsScalar, 8> addends;
    // Walks from the innermost node out, so s + a + b gives the addends [a, b]. Every addend is
    // evaluated before s is touched.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const TqsScalar addend = (*it)->evalOperand((*it)->m_op2, false);
        // If any addend has no value, the assignment is skipped.
        if (addend.kind == TqsScalar::None)
            return true; // no right value: the sum has no value, nothing is assigned
        addends.push_back(addend);
    }
    TqsVariableValue* variable = m_op1.variable();
    // In-place appending needs a writable variable with direct storage, and only String or Char
    // addends. Any other addend, such as an Integer, switches to the combine path.
    bool inPlace = variable->isWritable() && variable->innerData();
    bool aliased = false;
    qsizetype added = 0;
    for (const TqsScalar& addend : addends) {
        const void* data = addend.kind == TqsScalar::Value ? addend.value->GetPointerToValue() : nullptr;
        const TqsDataType type = data ? addend.value->DataType() : dtNone;
        if (type == dtString) {
            added += static_cast<const QByteArray*>(data)->size();
            // s := s + s: s itself is an addend, so its old text must be kept before the first
            // append changes it.
            aliased = aliased || data == variable->innerData();
        } else if (type == dtChar) {
            ++added;
        } else {
            inPlace = false;
            break;
        }
    }
    if (inPlace) {
        auto& text = *static_cast<QByteArray*>(variable->innerData());
        // The checks and accounting use the total added length, before anything is appended. For a
        // 10-byte s with addends "ab" and 'c', 13 is checked and 3 is counted.
        TqsRunControl::checkStringLength(text.size() + added);
        TqsRunControl::roomFor(added);
        TqsRunControl::stringBuilt(added);
        // The copy shares data with s until the first append detaches it, so it keeps the old
        // text.
        const QByteArray before = aliased ? text : QByteArray(); // s itself as an addend: as it was
        for (const TqsScalar& addend : addends) {
            const void* data = addend.value->GetPointerToValue();
            if (addend.value->DataType() == dtChar)
                text.append(*static_cast<const char*>(data));
            else
                text.append(data == &text ? before : *static_cast<const QByteArray*>(data));
        }
        // Listeners are notified once, after all pieces are in.
        variable->innerValue()->notifyValueChanged();
        return true;
    }
    // Fallback giving the same sum: start from the variable's value and add left to right. For s +
    // 1 + 'x', that is combine(s, 1), then combine with 'x'.
    TqsScalar sum = chain.back()->evalOperand(chain.back()->m_op1, false);
    for (int i = 0; i < addends.size(); ++i)
        sum = chain[chain.size() - 1 - i]->combine(sum, addends[i], ttPlus);
    if (sum.kind != TqsScalar::None)
        assignTo(m_op1.value(), sum);
    return true;
}

// The result may be null; the callers check for that.
TqsValue* TqsExpression::materialize(const TqsScalar& s)
{
    return qsMaterialize(this, s);
}

void TqsExpression::assignTo(TqsValue* target, const TqsScalar& s)
{
    // The left variable operand is found without a dynamic_cast. Any other target is cast.
    TqsVariableValue* variable = target == m_op1.value() && m_op1.form() == Operand::Variable
                                     ? m_op1.variable()
                                     : dynamic_cast<TqsVariableValue*>(target);
    if (variable) {
        // A non-writable variable makes the assignment do nothing.
        if (!variable->isWritable())
            return;
        void* data = variable->innerData();
        // An Integer into an Integer variable, or a Boolean into a Boolean one, is written
        // straight to storage. Other pairs go through a value object and SetValue.
        if (data && s.kind == TqsScalar::Integer && variable->innerType() == dtInteger) {
            *static_cast<qint32*>(data) = s.integer;
            variable->innerValue()->notifyValueChanged();
            return;
        }
        if (data && s.kind == TqsScalar::Boolean && variable->innerType() == dtBoolean) {
            *static_cast<bool*>(data) = s.boolean;
            variable->innerValue()->notifyValueChanged();
            return;
        }
    }
    if (TqsValue* value = materialize(s))
        target->SetValue(value);
}

// Tries Integer pairs, then Boolean ones, and otherwise materializes both operands and asks the
// left value's CombineValue.
TqsScalar TqsExpression::combine(TqsScalar left, TqsScalar right, TqsTokenType op)
{
    qint32 a = 0;
    qint32 b = 0;
    if (readInteger(left, a)) {
        // Negation is done here only when a > -2147483647. Both -2147483648 and -2147483647 go on
        // to CombineValue, as does unary plus of 2147483647.
        if (op == ttUnaryMinus && a > -kIntMax)
            return TqsScalar::ofInteger(-a);
        if (op == ttUnaryPlus && a != kIntMax)
            return TqsScalar::ofInteger(a);
        // Unlike the IntArith path, div and mod are computed in 64 bits and wrapped: -2147483648
        // div -1 gives -2147483648, and mod -1 gives 0.
        if (readInteger(right, b)) {
            switch (op) {
            case ttPlus:
                return TqsScalar::ofInteger(wrap32(qint64(a) + b));
            case ttMinus:
                return TqsScalar::ofInteger(wrap32(qint64(a) - b));
            case ttStar:
                return TqsScalar::ofInteger(wrap32(qint64(a) * b));
            case ttDiv:
                return TqsScalar::ofInteger(b == 0 ? 0 : wrap32(qint64(a) / b));
            case ttMod:
                if (b == 0)
                    throw EDivByZero();
                return TqsScalar::ofInteger(wrap32(qint64(a) % b));
            default:
                break;
            }
        }
    }
    bool x = false;
    bool y = false;
    // There is no short circuit: both operands of and/or were evaluated before this call.
    if (readBoolean(left, x)) {
        if (op == ttNot)
            return TqsScalar::ofBoolean(!x);
        if ((op == ttAnd || op == ttOr) && readBoolean(right, y))
            return TqsScalar::ofBoolean(op == ttAnd ? (x && y) : (x || y));
    }
    // Floats, texts, mixed types and Integer operators not listed above all go through value
    // objects.
    TqsValue* l = materialize(left);
    TqsValue* r = materialize(right);
    if (!l)
        return TqsScalar();
    TqsValue* result = l->CombineValue(r, op);
    TqsRunControl::checkValue(result, true); // texts grow by concatenation: bounded and counted here
    return TqsScalar::ofValue(result);
}

// Integer pairs and Boolean pairs (False < True as 0 < 1) compare directly, and String pairs
// compare as bytes. ttIs and all other cases go to CompareValue.
TqsScalar TqsExpression::compare(TqsScalar left, TqsScalar right, TqsTokenType op)
{
    if (op != ttIs) {
        qint32 a = 0;
        qint32 b = 0;
        if (readInteger(left, a) && readInteger(right, b))
            return TqsScalar::ofBoolean(compareBy(a, b, op));
        bool x = false;
        bool y = false;
        if (readBoolean(left, x) && readBoolean(right, y))
            return TqsScalar::ofBoolean(compareBy(int(x), int(y), op));
        const QByteArray* s = readString(left);
        const QByteArray* t = readString(right);
        // QByteArray compares byte by byte and case-sensitively, so "B" < "a".
        if (s && t)
            return TqsScalar::ofBoolean(compareBy(*s, *t, op));
    }
    TqsValue* l = materialize(left);
    TqsValue* r = materialize(right);
    return l ? TqsScalar::ofValue(l->CompareValue(r, op)) : TqsScalar();
}

// Returns null when the node has no value, and otherwise a value built from the scalar.
TqsValue* TqsExpression::Execute()
{
    const TqsScalar s = evalScalar();
    return s.kind == TqsScalar::None ? nullptr : materialize(s);
}

// True only for a true Boolean, or a Variant holding a true bool. A Variant holding the integer 1,
// or no value at all, gives false.
bool TqsExpression::Evaluate()
{
    const TqsScalar s = evalScalar();
    bool result = false;
    if (readBoolean(s, result))
        return result;
    if (s.kind == TqsScalar::Value && s.value->DataType() == dtVariant) {
        if (const auto* v = static_cast<const QVariant*>(s.value->GetPointerToValue()))
            return v->typeId() == QMetaType::Bool && v->toBool();
    }
    return false;
}

} // namespace cave::qs
