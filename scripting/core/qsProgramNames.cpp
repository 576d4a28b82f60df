// Programs: name resolution (locals, parameters, constants, globals, built-ins, enumerations).
#include "qsProgram.h"

#include "qsEnumTypes.h"
#include "qsFunctionRegistry.h"
#include "qsLangInfo.h"
#include "qsNameKey.h"
#include "qsProgramCallValue.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

namespace cave::qs {

namespace {

// Stores the lookup result in the out parameter and reports whether there was one. A miss writes
// nullptr.
bool answer(TqsValue* found, TqsValue*& value)
{
    value = found;
    return found != nullptr;
}

} // namespace

bool TqsProgram::IsIdentifier(const QByteArray& name, TqsValue*& value)
{
    // Values are tried before programs, so a procedure answers only when no value has that name.
    return IsValue(name, value) || IsProgram(name, value);
}

bool TqsProgram::IsValue(const QByteArray& name, TqsValue*& value)
{
    // The order sets precedence. Assignables (result, parameters, variables, objects) hide
    // constants, which hide functions, then enumeration values, then class names.
    return IsAssignable(name, value) || IsConstant(name, value) || IsFunction(name, value) || IsEnum(name, value) ||
           IsClass(name, value);
}

bool TqsProgram::IsAssignable(const QByteArray& name, TqsValue*& value)
{
    // "Result" means the function result only inside a function that has one. Elsewhere it is
    // looked up like any other name.
    if (ProgramType == ttFunction && sameName(name, "Result") && GetResultValue())
        return answer(GetResultValue(), value);
    return IsParameter(name, value) || IsVariable(name, value) || IsObject(name, value);
}

bool TqsProgram::IsConstant(const QByteArray& name, TqsValue*& value)
{
    // Local constants shadow global ones, which shadow system constants.
    return IsLocalConstant(name, value) || IsGlobalConst(name, value) || qsIsSystemConstant(name, value);
}

bool TqsProgram::IsFunction(const QByteArray& name, TqsValue*& value)
{
    return IsGlobalFunction(name, value) || TqsFunctionRegistry::IsSystemFunction(name, value);
}

bool TqsProgram::IsProgram(const QByteArray& name, TqsValue*& value)
{
    return IsGlobalProgram(name, value) || TqsFunctionRegistry::IsSystemProcedure(name, value);
}

bool TqsProgram::IsVariable(const QByteArray& name, TqsValue*& value)
{
    return IsLocalVar(name, value) || IsGlobalVar(name, value);
}

bool TqsProgram::IsEnum(const QByteArray& name, TqsValue*& value)
{
    QByteArray typeName;
    quint8 ordinal = 0;
    if (!qsIsEnumValue(name, typeName, ordinal))
        return answer(nullptr, value);
    // Enumeration values of type Boolean become Boolean values, with ordinal 1 meaning true.
    if (typeName == "Boolean")
        return answer(qsNewBooleanValue(ordinal == 1), value);
    return answer(qsNewEnumValue(typeName, ordinal), value);
}

bool TqsProgram::IsObject(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    // "nil" is matched before the hook is asked, so the hook never sees it.
    if (sameName(name, "nil"))
        return answer(qsNewNilValue(), value);
    if (onGetObject)
        onGetObject(name, value);
    return value != nullptr;
}

bool TqsProgram::IsClass(const QByteArray& name, TqsValue*& value)
{
    QByteArray canonical;
    return answer(qsIsClassName(name, &canonical) ? qsNewClassValue(canonical) : nullptr, value);
}

bool TqsProgram::IsLocalConstant(const QByteArray& name, TqsValue*& value)
{
    return answer(m_constantNames.find(m_constants, name), value);
}

bool TqsProgram::IsParameter(const QByteArray& name, TqsValue*& value)
{
    return answer(m_parameterNames.find(m_parameters, name), value);
}

bool TqsProgram::IsLocalVar(const QByteArray& name, TqsValue*& value)
{
    return answer(m_localVarNames.find(m_localVars, name), value);
}

bool TqsProgram::IsGlobalFunction(const QByteArray& name, TqsValue*& value)
{
    // A global program that is not a function is refused here. The value the hook handed back
    // belongs to this method, so it is deleted.
    if (!IsGlobalProgram(name, value))
        return false;
    auto* call = dynamic_cast<TqsProgramCallValue*>(value);
    if (call && call->ProgramType == ttFunction)
        return true;
    delete value;
    return answer(nullptr, value);
}

bool TqsProgram::IsGlobalProgram(const QByteArray& name, TqsValue*& value)
{
    // Without the hook, a global lookup always misses; the same holds for constants and variables
    // below.
    value = nullptr;
    if (onGetGlobalProgram)
        onGetGlobalProgram(name, value);
    return value != nullptr;
}

bool TqsProgram::IsGlobalConst(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    if (onGetGlobalConst)
        onGetGlobalConst(name, value);
    return value != nullptr;
}

bool TqsProgram::IsGlobalVar(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    if (onGetGlobalVar)
        onGetGlobalVar(name, value);
    return value != nullptr;
}
} // namespace cave::qs
