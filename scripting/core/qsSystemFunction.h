// A call of a registered built-in function or procedure.
#pragma once

#include "qsFunctionRegistry.h"
#include "qsProgramCallValue.h"

namespace cave::qs {

// What a built-in's signature declares (compiled once per signature).
struct TqsSignature {
    struct Parameter {
        QByteArray name;
        TqsDataType dataType = dtNone;
        QByteArray enumTypeName;
        bool isVar = false;
    };
    QByteArray programName;
    bool isFunction = true;
    bool hasParams = true;
    std::vector<Parameter> parameters;
    TqsDataType resultType = dtNone;
    QByteArray resultEnumTypeName;
};

// Compiles "signature begin end;"; raises ECodeError when it does not compile.
const TqsSignature& qsCompileSignature(const TqsFunctionInfo& info);

class TqsSystemFunction : public TqsProgramCallValue {
  public:
    explicit TqsSystemFunction(const TqsFunctionInfo& info);

    QByteArray ClassName() const override { return m_info.className(); }
    TqsValue* NewInstance() const override { return new TqsSystemFunction(m_info); }

    QByteArray Category() const { return m_info.category.toUtf8(); }
    const QByteArray& GetSignature() const { return m_info.signature; }
    bool IsFunction() const { return m_signature->isFunction; }
    bool HasParams() const { return m_signature->hasParams; }
    QByteArray EditorText() const { return qsFunctionEditorText(m_info); }

    void Build(TqsProgram* program, TqsToken* token) override;
    TqsScalar evalScalar() override;

  private:
    void declareParameters();
    void BuildParamList();

    TqsFunctionInfo m_info;
    const TqsSignature* m_signature;
    TqsParamList m_params;
    bool m_running = false;
};

} // namespace cave::qs
