// Calls of methods through the class manager: procedures, functions, constructors and indexed
// properties ("List.Items[0]"). A call already being evaluated answers nothing.
#pragma once

#include "qsProgramCallValue.h"
#include "qsRtti.h"

namespace cave::qs {

class TqsMethodCall : public TqsProgramCallValue {
  public:
    explicit TqsMethodCall(const TqsPropRec& record, const QByteArray& className);
    ~TqsMethodCall() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsMethodCall"); }
    TqsValue* NewInstance() const override { return new TqsMethodCall(m_record, m_className); }

    const TqsPropRec& record() const { return m_record; }
    QByteArray ownerClass() const { return m_className; }
    bool isConstructor() const { return m_record.kind == TqsPropKind::Constructor; }
    TqsValue* chain() const { return m_chain; }
    // The object the call runs on (its parent's), none for a constructor.
    TqsObjectRef target();

    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsDataType DataType() override;
    TqsValue* GetValue() override;
    TqsScalar evalScalar() override;
    void* GetPointerToValue() override;
    bool ReadOnly() override;
    void SetValue(TqsValue* value) override;

    // Passes the arguments into the declared parameters (before a call) and gives var
    // parameters back to their variables (after it).
    void passArguments();
    void returnVarArguments();
    // After a call: the String parameters let go of their texts (they count while the call
    // holds them).
    void releaseParameterTexts();

  private:
    // Runs the call (get: read; else write the result value); false when nothing ran.
    bool run(bool get);

    TqsPropRec m_record;
    QByteArray m_className;
    TqsValue* m_chain = nullptr;
    bool m_evaluating = false;
};

// Named after the record kinds of the type registry.
class TqsMethodFunctionCall : public TqsMethodCall {
  public:
    using TqsMethodCall::TqsMethodCall;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsMethodFunctionCall"); }
};

class TqsConstructor : public TqsMethodFunctionCall {
  public:
    using TqsMethodFunctionCall::TqsMethodFunctionCall;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsConstructor"); }
};

class TqsAccessSpecifier : public TqsMethodFunctionCall {
  public:
    using TqsMethodFunctionCall::TqsMethodFunctionCall;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsAccessSpecifier"); }
};

} // namespace cave::qs
