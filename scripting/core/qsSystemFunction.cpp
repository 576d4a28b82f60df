// Built-in calls: signatures, parameter blocks and the run.
#include "qsSystemFunction.h"

#include "qsErrors.h"
#include "qsExpression.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsSyntaxError.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

#include <QMutex>

#include <QVarLengthArray>

#include <map>
#include <memory>

namespace cave::qs {

namespace {

TqsValue* newValueOf(TqsDataType type, const QByteArray& enumTypeName)
{
    if (type == dtEnum)
        return qsNewEnumValue(enumTypeName, 0);
    TqsValue* value = nullptr;
    qsDataTypeToValue(type, value);
    return value;
}

QByteArray enumTypeOf(TqsValue* value)
{
    // The enum value's type name is not reachable through the base class; an empty name is
    // what a fresh enum value of an unnamed type holds.
    Q_UNUSED(value);
    return QByteArray();
}

TqsSignature compile(const TqsFunctionInfo& info)
{
    TqsProgram program;
    program.SetSource(info.signature + " begin end;");
    program.Compile(true, false);
    if (!program.isCompiled()) {
        throw ECodeError(QStringLiteral("Cannot compile signature for %1 function: %2")
                             .arg(info.category, QString::fromUtf8(program.ProgramName)));
    }
    TqsSignature signature;
    signature.programName = program.ProgramName;
    signature.isFunction = program.ProgramType == ttFunction;
    signature.hasParams = program.GetParameterCount() > 0;
    for (int i = 0; i < program.GetParameterCount(); ++i) {
        TqsVariableValue* parameter = program.GetParameterForIndex(i);
        signature.parameters.push_back(
            {parameter->VarName, parameter->DataType(), enumTypeOf(parameter->innerValue()), !parameter->IsReadOnly});
    }
    if (TqsVariableValue* result = program.resultVariable())
        signature.resultType = result->DataType();
    return signature;
}

} // namespace

const TqsSignature& qsCompileSignature(const TqsFunctionInfo& info)
{
    static QMutex mutex;
    static std::map<QByteArray, std::unique_ptr<TqsSignature>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(info.signature);
    if (it != cache.end())
        return *it->second;
    auto compiled = std::make_unique<TqsSignature>(compile(info));
    return *cache.emplace(info.signature, std::move(compiled)).first->second;
}

QByteArray qsFunctionEditorText(const TqsFunctionInfo& info)
{
    const TqsSignature& signature = qsCompileSignature(info);
    if (signature.parameters.empty())
        return info.name + ';';
    QList<QByteArray> names;
    for (const TqsSignature::Parameter& parameter : signature.parameters)
        names.append(parameter.name);
    return info.name + '(' + names.join(", ") + ");";
}

TqsSystemFunction::TqsSystemFunction(const TqsFunctionInfo& info) : m_info(info), m_signature(&qsCompileSignature(info))
{
    ProgramName = m_signature->programName;
    ProgramType = m_signature->isFunction ? ttFunction : ttProcedure;
    declareParameters();
}

void TqsSystemFunction::declareParameters()
{
    for (const TqsSignature::Parameter& parameter : m_signature->parameters) {
        auto* variable = new TqsVariableValue(parameter.name, newValueOf(parameter.dataType, parameter.enumTypeName));
        variable->IsReadOnly = !parameter.isVar;
        addDeclared(variable);
    }
    if (m_signature->isFunction) {
        if (TqsValue* value = newValueOf(m_signature->resultType, m_signature->resultEnumTypeName))
            SetResultValue(new TqsVariableValue(QByteArrayLiteral("Result"), value));
    }
}

void TqsSystemFunction::BuildParamList()
{
    m_params.clear();
    for (int i = 0; i < declaredCount(); ++i) {
        TqsVariableValue* parameter = declared(i);
        m_params.add({parameter->VarName, parameter->DataType(), !parameter->IsReadOnly, parameter->innerValue()});
    }
    if (auto* result = static_cast<TqsVariableValue*>(GetResultValue())) {
        m_params.add({result->VarName, result->DataType(), true, result->innerValue()});
        m_params.setHasResult(true);
    }
}

void TqsSystemFunction::Build(TqsProgram* program, TqsToken* token)
{
    BuildParamList();
    TqsProgramCallValue::Build(program, token);
}

TqsScalar TqsSystemFunction::evalScalar()
{
    // Arguments first: they may run QSP code that evaluates this very call again.
    const int count = std::min(argumentCount(), declaredCount());
    QVarLengthArray<TqsScalar, 8> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = argument(i)->evalScalar();
    if (m_running)
        return TqsScalar(); // a call being evaluated answers nothing instead of recursing
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_running);
    for (int i = 0; i < count; ++i) {
        if (values[i].kind != TqsScalar::None)
            qsStoreScalar(declared(i), values[i], this);
    }
    // Room for what the call makes before it makes it. A built-in is linear or looks at the
    // clock in its loops; one that made a large text looks at the clock and the process after.
    TqsRunControl::roomFor(m_info.outputBound ? m_info.outputBound(m_params) : qsDefaultOutputBound(m_params));
    if (m_info.execute)
        m_info.execute(m_params);
    for (int i = 0; i < m_params.count(); ++i)
        TqsRunControl::checkValue(m_params.value(i), true);
    for (int i = 0; i < count; ++i) {
        TqsVariableValue* parameter = declared(i);
        if (parameter->IsReadOnly)
            continue;
        if (TqsVariableValue* target = argumentVariable(i); target && target->isWritable())
            qsStoreScalar(target, qsVariableScalar(parameter), this);
    }
    // Parameters let go of shared text, so the caller's strings stay unshared.
    for (int i = 0; i < declaredCount(); ++i)
        qsReleaseText(declared(i));
    auto* result = static_cast<TqsVariableValue*>(GetResultValue());
    if (!result || ProgramType != ttFunction)
        return TqsScalar();
    const TqsScalar scalar = qsVariableScalar(result);
    if (scalar.kind != TqsScalar::Value)
        return scalar;
    // A copy: the same call may run again (recursion) while the caller holds this value. The
    // result lets go of its text, which the copy alone keeps alive now.
    TqsValue* copy = AddToThrowAwayBin(qsCloneValue(scalar.value));
    qsReleaseText(result);
    return TqsScalar::ofValue(copy);
}

} // namespace cave::qs
