// Expressions and simple statements (assignments, calls): a binary tree of operator nodes
// whose leaves are values. Operands evaluate right before left.
#pragma once

#include "qsClass.h"

namespace cave::qs {

class TqsVariableValue;

class TqsExpression : public TqsValue {
  public:
    TqsExpression();
    ~TqsExpression() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsExpression"); }
    TqsValue* NewInstance() const override { return new TqsExpression; }

    // Published properties.
    bool AllowAssignment = true;
    TqsTokenType Operator = ttUnknown;
    TqsDataType ReturnDataType = dtNone;
    TqsValue* Value1() const { return operandValue(m_op1); }
    // For a unary node this is its operand (Value1).
    TqsValue* Value2() const { return operandValue(isUnaryOperator(Operator) ? m_op1 : m_op2); }
    void SetValue1(TqsValue* value);
    // Ignored while Operator is unary.
    void SetValue2(TqsValue* value);
    int level() const { return m_level; }

    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* Execute() override;
    TqsValue* GetValue() override { return Execute(); }
    TqsScalar evalScalar() override;
    // Boolean result of a condition: a Boolean, or a Variant holding one; anything else false.
    bool Evaluate();
    TqsDataType DataType() override;
    bool ReadOnly() override { return true; }
    QByteArray AsString() override;
    void Initialize() override;
    void Notify(TqsCommunicator* communicator, int operation) override;
    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;
    // Whether that child is an Integer literal held inline: a leaf without Initialize work, which
    // tree walks that only measure need not make.
    bool isInlineChild(int index) const;

    // The single value a plain wrapper holds (no operator), else nullptr.
    TqsValue* singleValue() const;

    static bool isUnaryOperator(TqsTokenType op) { return op == ttUnaryPlus || op == ttUnaryMinus || op == ttNot; }
    static bool isComparison(TqsTokenType op);
    static constexpr TqsTokens operandSet()
    {
        return {ttIdentifier, ttType, ttNumber, ttString, ttLParen, ttMinus, ttPlus, ttNot};
    }
    static constexpr TqsTokens operatorSet()
    {
        return {ttUnaryPlus, ttUnaryMinus, ttStar, ttMinus, ttPlus, ttEqual, ttLt,  ttGt,  ttSlash,
                ttLe,        ttGe,         ttNe,   ttAnd,   ttDiv,  ttIs,    ttMod, ttNot, ttOr};
    }

    // Evaluation used by the statements: operands of a node combined by an operator.
    TqsScalar combine(TqsScalar left, TqsScalar right, TqsTokenType op);
    TqsScalar compare(TqsScalar left, TqsScalar right, TqsTokenType op);
    // A value object for a scalar (Integer and Boolean go to the throw-away bin).
    TqsValue* materialize(const TqsScalar& scalar);
    // Stores a scalar into an assignable value (a variable, or anything with SetValue).
    void assignTo(TqsValue* target, const TqsScalar& scalar);

  private:
    // An operand and its form in one word: values are at least 8-aligned, so the form (a small
    // number) sits in the pointer's low bits. Nodes are the most numerous objects of a program.
    // An Integer literal built from source is held inline (the number in the high half) until
    // something asks for its object: operandValue() then makes it, once.
    class Operand {
      public:
        enum Form : quint8 { Empty, Generic, Node, Variable, IntegerLiteral, BooleanLiteral, InlineInteger };
        Operand() = default;
        Operand(Form form, TqsValue* value) : m_bits(reinterpret_cast<quintptr>(value) | form) {}
        static Operand inlineInteger(qint32 number);
        Form form() const { return Form(m_bits & kFormBits); }
        bool present() const { return m_bits != 0; }
        bool isIntegerLiteral() const { return form() == IntegerLiteral || form() == InlineInteger; }
        // The object, nullptr for an inline literal (see operandValue()).
        TqsValue* value() const { return form() == InlineInteger ? nullptr : pointer(); }
        // The object of any form but an inline literal.
        TqsValue* pointer() const { return reinterpret_cast<TqsValue*>(m_bits & ~kFormBits); }
        // The value as what its form says it is.
        TqsExpression* node() const { return static_cast<TqsExpression*>(pointer()); }
        TqsVariableValue* variable() const;
        qint32 integerLiteral() const;
        bool booleanLiteral() const;

      private:
        static constexpr quintptr kFormBits = 7;
        quintptr m_bits = 0;
    };
    class Builder;
    friend class Builder;
    friend class TqsRunCodeBuilder;

    void setOperand(Operand& slot, TqsValue* value, int childType);
    // The operand's object; an inline literal gets its object here (kept from then on).
    TqsValue* operandValue(Operand& slot) const;
    static TqsDataType operandType(const Operand& slot);
    // Holds the plain Integer literals of this freshly built tree inline.
    void inlineIntegerLiterals();
    TqsValue* takeOperand(Operand& slot);
    static Operand classify(TqsValue* value);
    TqsScalar evalOperand(const Operand& operand, bool byReference);
    TqsScalar evalAssignment();
    bool tryAppendInPlace(TqsScalar& result);
    void prepare();

    // The small fields first: they share a word with the published ones above.
    enum class Kind : quint8 { Wrap, Assign, Compare, Combine, IntArith, IntCompare };
    Kind m_kind : 3 = Kind::Wrap;          // what evalScalar does, from Operator and operand forms
    bool m_leftMayChangeRight : 1 = false; // Value1 holds a call: read Value2 by reference
    bool m_appendInPlace : 1 = false;      // s := s + x on a String variable
    quint16 m_level = 0;                   // parenthesis depth, capped
    mutable Operand m_op1;                 // Value1 (mutable: see operandValue())
    mutable Operand m_op2;                 // Value2
};

} // namespace cave::qs
