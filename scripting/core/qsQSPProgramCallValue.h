// A call of a user-written QSP procedure or function. Recursive calls run in their own frame.
#pragma once

#include "qsProgram.h"
#include "qsProgramCall.h"
#include "qsProgramCallValue.h"

#include <vector>

namespace cave::qs {

class TqsQSPProgramCallValue : public TqsProgramCallValue {
  public:
    TqsQSPProgramCallValue() = default;
    ~TqsQSPProgramCallValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsQSPProgramCallValue"); }
    TqsValue* NewInstance() const override { return new TqsQSPProgramCallValue; }

    TqsProgram* ProgramObject() const { return m_program; }
    // Links the program and declares a copy of each of its parameters.
    void SetProgramObject(TqsProgram* program);

    void Build(TqsProgram* program, TqsToken* token) override;
    TqsDataType DataType() override;
    TqsScalar evalScalar() override;
    void Notify(TqsCommunicator* communicator, int operation) override;

    // Deepest chain of QSP calls before a run error.
    static constexpr int maxCallDepth = 200;

    // The steps of a call, for a caller that evaluates the arguments itself: the program
    // (compiled when needed; nullptr without one), the call depth held while the arguments are
    // evaluated and the program runs, each argument kept beyond the callee's frame, and the run
    // with those values (var parameters are given back).
    TqsProgram* prepare() { return m_program && m_program->isCompiled() ? m_program : compileProgram(); }
    class Depth {
      public:
        explicit Depth(const QByteArray& name)
        {
            if (++t_depth > maxCallDepth)
                tooDeep(name);
        }
        ~Depth() { --t_depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

      private:
        [[noreturn]] static void tooDeep(const QByteArray& name);
        static inline thread_local int t_depth = 0;
    };
    TqsScalar keepArgument(const TqsScalar& value) { return value.kind == TqsScalar::Value ? keepValue(value) : value; }
    // Runs the program with the kept arguments, which are freed once passed: a parameter's
    // text counts while the call holds it, not for the rest of the caller's statement.
    Q_ALWAYS_INLINE TqsScalar invoke(TqsProgram* program, const TqsScalar* values, int count)
    {
        if (!m_argumentVariablesKnown)
            learnArgumentVariables();
        if (!m_anyArgumentVariable) {
            // No var parameter to give back: a frame of Integers and Booleans saves cheaply.
            TqsProgramFrame frame(program);
            if (frame.ok()) {
                passParameters(program, values, count);
                dropKeptArguments(values, count);
                TqsParametersPassed passed(program);
                program->runCalled();
                TqsScalar result;
                if (TqsVariableValue* variable = program->resultVariable(); variable && ProgramType == ttFunction)
                    result = keepArgument(qsVariableScalar(variable));
                if (m_textParameters && program->activeCount() == 0)
                    releaseParameterTexts(program);
                return result;
            }
        }
        return invokeWithFrame(program, values, count);
    }

  private:
    TqsScalar keepValue(const TqsScalar& value);
    TqsProgram* compileProgram();
    void learnArgumentVariables();
    void passParameters(TqsProgram* program, const TqsScalar* values, int count)
    {
        for (int i = 0; i < count; ++i) {
            TqsVariableValue* parameter = program->GetParameterForIndex(i);
            if (values[i].kind == TqsScalar::Integer && parameter->innerType() == dtInteger && parameter->innerData()) {
                *static_cast<qint32*>(parameter->innerData()) = values[i].integer;
                parameter->innerValue()->notifyValueChanged();
            } else if (values[i].kind != TqsScalar::None) {
                passParameterValue(parameter, values[i]);
            }
        }
    }
    void passParameterValue(TqsVariableValue* parameter, const TqsScalar& value);
    static void dropKeptArguments(const TqsScalar* values, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (values[i].kind == TqsScalar::Value)
                delete values[i].value;
        }
    }
    // The program's String parameters let go of their texts once no call of it runs.
    static void releaseParameterTexts(TqsProgram* program);
    // The general run: any parameter types, var parameters given back.
    TqsScalar invokeWithFrame(TqsProgram* program, const TqsScalar* values, int count);

    TqsProgram* m_program = nullptr;
    bool m_anyArgumentVariable = false;
    bool m_textParameters = false; // the program has String parameters
    std::vector<TqsVariableValue*> m_argumentVariables;
    bool m_argumentVariablesKnown = false;
};

} // namespace cave::qs
