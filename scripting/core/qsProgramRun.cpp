// Programs: the run.
#include "qsProgram.h"

#include "qsProgramCall.h"
#include "qsRunCode.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsVariableValue.h"

namespace cave::qs {

TqsThrowAwayBin* TqsProgram::newThrowAwayBin()
{
    // Each call replaces the previous bin, which the unique pointer destroys.
    m_bin = std::make_unique<TqsThrowAwayBin>();
    return m_bin.get();
}

void TqsProgram::Initialize()
{
    // Nothing is reset unless the flag is set.
    if (!m_initializeNeeded)
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Initialize();
    }
    // Parameters are reset only when no caller passed values; otherwise they keep what the caller
    // passed.
    if (!m_parametersPassed) {
        for (TqsVariableValue* parameter : m_parameters)
            parameter->Initialize();
    }
    for (TqsVariableValue* constant : m_constants)
        constant->Initialize();
    for (TqsVariableValue* variable : m_localVars)
        variable->Initialize();
}

void TqsProgram::invalidateRunCode()
{
    m_runCode.reset();
}

TqsValue* TqsProgram::Execute()
{
    // The result is read after the run. Procedures have no result variable, so they give nullptr.
    runCalled();
    TqsVariableValue* result = resultVariable();
    return result ? result->GetValue() : nullptr;
}

void TqsProgram::makeRunCode()
{
    m_runCode = std::make_unique<TqsRunCode>(this);
}
} // namespace cave::qs
