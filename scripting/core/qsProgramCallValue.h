// A call of a procedure or function with its arguments (built-ins and user programs).
#pragma once

#include "qsClass.h"

#include <vector>

namespace cave::qs {

class TqsExpression;
class TqsVariableValue;

class TqsProgramCallValue : public TqsValue {
  public:
    TqsProgramCallValue();
    ~TqsProgramCallValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsProgramCallValue"); }

    QByteArray ProgramName;
    TqsTokenType ProgramType = ttFunction;

    // Declared parameters are the ordinary children; arguments have child type 23.
    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;
    void Notify(TqsCommunicator* communicator, int operation) override;

    int declaredCount() const { return GetChildCount(); }
    TqsVariableValue* declared(int index) const;
    int argumentCount() const { return int(m_arguments.size()); }
    TqsExpression* argument(int index) const { return m_arguments[size_t(index)]; }
    void addDeclared(TqsVariableValue* parameter);

    // "(" arguments ")" (or the call's own brackets) as declared; nothing to read without declared parameters.
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsDataType DataType() override;
    bool IsSimpleType() override { return false; }
    bool ReadOnly() override { return true; }
    TqsValue* GetValue() override;
    // Runs the call (subclasses); base: nothing.
    TqsScalar evalScalar() override { return TqsScalar(); }
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    void Initialize() override;

  protected:
    // The variable an argument names directly (for var parameters), else nullptr.
    TqsVariableValue* argumentVariable(int index) const;
    TqsValue** resultSlot() override { return &m_result; }

    std::vector<TqsExpression*> m_arguments;
    // The tokens around the arguments ("[" and "]" for indexed properties).
    TqsTokenType m_openToken = ttLParen;
    TqsTokenType m_closeToken = ttRParen;

  private:
    TqsValue* m_result = nullptr;
};

} // namespace cave::qs
