// Programs: the run.
#include "qsProgram.h"

#include "qsRunCode.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsVariableValue.h"

namespace cave::qs {

TqsThrowAwayBin* TqsProgram::newThrowAwayBin()
{
    m_bin = std::make_unique<TqsThrowAwayBin>();
    return m_bin.get();
}

void TqsProgram::Initialize()
{
    if (!m_initializeNeeded)
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Initialize();
    }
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
    if (TqsRunControl::nesting() == 0)
        TqsRunControl::startRun(); // a run from outside the engine: a fresh step budget
    TqsNestingGuard nesting(m_treeDepth);
    TqsThrowAwayBin* bin = GetThrowAwayBin();
    const int mark = bin->GetCount();
    struct Active {
        TqsProgram* program;
        TqsThrowAwayBin* bin;
        int mark;
        explicit Active(TqsProgram* p, TqsThrowAwayBin* b, int m) : program(p), bin(b), mark(m) { ++program->m_active; }
        ~Active()
        {
            --program->m_active;
            bin->clearTo(mark);
        }
    } active(this, bin, mark);
    if (m_initializeNeeded)
        Initialize();
    if (!m_runCode)
        m_runCode = std::make_unique<TqsRunCode>(this);
    m_runCode->run(bin, mark);
    TqsVariableValue* result = resultVariable();
    return result ? result->GetValue() : nullptr;
}
} // namespace cave::qs
