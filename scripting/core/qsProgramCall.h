// What a call of a program does around its run: the frame of a program that is already running,
// the parameters marked as passed, and the run itself (inline: calls are the hot path).
#pragma once

#include "qsProgram.h"
#include "qsRunCode.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsVariableValue.h"

namespace cave::qs {

// The Integer and Boolean variables of a program that is already running, saved while it runs
// again: the same saving as ProgramFrame without its bookkeeping. ok() is false, with nothing
// saved, when a variable holds a value of another type (ProgramFrame takes those).
class TqsProgramFrame {
  public:
    explicit TqsProgramFrame(TqsProgram* program)
    {
        if (program->activeCount() == 0)
            return;
        // A running program has its lowered form, which lists the variables to save.
        const std::vector<TqsVariableValue*>& variables = program->runCode()->frameVariables();
        const int count = int(variables.size());
        if (count > kMax) {
            m_count = -1;
            return;
        }
        TqsVariableValue* const* list = variables.data();
        for (int i = 0; i < count; ++i) {
            const void* data = list[i]->innerData();
            const TqsDataType type = list[i]->innerType();
            if (data && type == dtInteger) {
                m_kinds[i] = Integer;
                m_values[i] = *static_cast<const qint32*>(data);
            } else if (data && type == dtBoolean) {
                m_kinds[i] = Boolean;
                m_values[i] = *static_cast<const bool*>(data);
            } else if (!data && !list[i]->innerValue()) {
                m_kinds[i] = Nothing;
            } else {
                m_count = -1; // a value of another type: nothing saved here
                return;
            }
        }
        m_variables = list;
        m_count = count;
    }
    ~TqsProgramFrame()
    {
        for (int i = m_count - 1; i >= 0; --i) {
            void* data = m_variables[i]->innerData();
            if (!data || m_kinds[i] == Nothing)
                continue;
            if (m_kinds[i] == Integer)
                *static_cast<qint32*>(data) = m_values[i];
            else
                *static_cast<bool*>(data) = m_values[i] != 0;
        }
    }
    TqsProgramFrame(const TqsProgramFrame&) = delete;
    TqsProgramFrame& operator=(const TqsProgramFrame&) = delete;
    bool ok() const { return m_count >= 0; }

  private:
    static constexpr int kMax = 24;
    enum Kind : quint8 { Nothing, Integer, Boolean };

    TqsVariableValue* const* m_variables = nullptr;
    int m_count = 0;
    qint32 m_values[kMax];
    Kind m_kinds[kMax];
};

// Marks the parameters as passed by the caller while the program runs.
class TqsParametersPassed {
  public:
    explicit TqsParametersPassed(TqsProgram* program) : m_program(program) { m_program->setParametersPassed(true); }
    ~TqsParametersPassed() { m_program->setParametersPassed(false); }
    TqsParametersPassed(const TqsParametersPassed&) = delete;
    TqsParametersPassed& operator=(const TqsParametersPassed&) = delete;

  private:
    TqsProgram* m_program;
};

Q_ALWAYS_INLINE void TqsProgram::runCalled()
{
    TqsRunControl::OwnRun run; // a run from outside the engine: fresh budgets
    TqsRunControl::CodeClock clock(run.own());
    TqsNestingGuard nesting(m_treeDepth);
    TqsThrowAwayBin* bin = GetThrowAwayBin();
    const int mark = bin->GetCount();
    const TqsRunControl::RunningBin running(bin);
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
        makeRunCode();
    m_runCode->run(bin, mark);
    run.finish();
}

} // namespace cave::qs
