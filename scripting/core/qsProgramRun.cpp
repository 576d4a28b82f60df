// Programs: the run.
#include "qsProgram.h"

#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsVariableValue.h"

namespace cave::qs {

TqsThrowAwayBin* TqsProgram::GetThrowAwayBin()
{
    if (!m_bin)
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
    Initialize();
    const int count = GetChildCount();
    for (int i = 0; i < count; ++i) {
        TqsRunControl::step();
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Execute();
        bin->clearTo(mark);
    }
    TqsVariableValue* result = resultVariable();
    return result ? result->GetValue() : nullptr;
}
} // namespace cave::qs
