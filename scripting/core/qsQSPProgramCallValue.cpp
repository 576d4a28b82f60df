// Calling user programs, recursion included.
#include "qsQSPProgramCallValue.h"

#include "qsErrors.h"
#include "qsExpression.h"
#include "qsMessages.h"
#include "qsProgram.h"
#include "qsProgramCall.h"
#include "qsVariableValue.h"

#include <QVarLengthArray>

#include <vector>

namespace cave::qs {

namespace {

// The variables of a program that is already running, saved while it runs again. The frame
// makes room for what it keeps before it keeps it, and counts it while it lives.
class ProgramFrame {
  public:
    explicit ProgramFrame(TqsProgram* program)
    {
        // A first activation saves nothing. Only a call into a program that is already running
        // needs its variables put aside.
        if (program->activeCount() == 0)
            return;
        const qsizetype count =
            program->GetParameterCount() + program->GetLocalVarCount() + (program->resultVariable() ? 1 : 0);
        // Room is reserved for every variable before the first one is saved.
        m_bytes.grow(qint64(count) * kSavedBytes);
        m_saved.reserve(count);
        for (int i = 0; i < program->GetParameterCount(); ++i)
            save(program->GetParameterForIndex(i));
        for (int i = 0; i < program->GetLocalVarCount(); ++i)
            save(program->GetLocalVarForIndex(i));
        if (TqsVariableValue* result = program->resultVariable())
            save(result);
    }
    ~ProgramFrame()
    {
        // Variables are restored in the reverse order of saving.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            restore(*it);
    }
    ProgramFrame(const ProgramFrame&) = delete;
    ProgramFrame& operator=(const ProgramFrame&) = delete;

  private:
    struct Saved {
        TqsVariableValue* variable;
        // The saved value of an Integer or Boolean variable.
        TqsScalar scalar;
        TqsValue* inner; // the outer activation's value object, for other types
    };
    // What one saved variable takes: its entry, and the fresh value that stands in for the one
    // kept (the kept value's own text counts itself).
    static constexpr qint64 kSavedBytes = qint64(sizeof(Saved)) + 96;

    void save(TqsVariableValue* variable)
    {
        const TqsScalar scalar = qsVariableScalar(variable);
        // Integers and Booleans are saved by value and written back into the variable's data
        // later. Other types have their value object detached and replaced by a fresh one of the
        // same class.
        if (scalar.kind == TqsScalar::Integer || scalar.kind == TqsScalar::Boolean) {
            m_saved.push_back({variable, scalar, nullptr});
            return;
        }
        TqsValue* inner = variable->innerValue();
        // A variable with no value object, or whose value cannot make a fresh instance, is not
        // saved.
        if (!inner)
            return;
        TqsValue* fresh = inner->NewInstance();
        if (!fresh)
            return;
        inner->SetParent(nullptr); // detached, kept here
        variable->setInnerValue(fresh);
        m_saved.push_back({variable, TqsScalar(), inner});
    }

    static void restore(const Saved& saved)
    {
        // A detached value object goes back as the variable's value. Scalars are written into the
        // variable's current data instead.
        if (saved.inner) {
            saved.variable->setInnerValue(saved.inner);
            return;
        }
        void* data = saved.variable->innerData();
        if (!data)
            return;
        // Only Integer and Boolean entries lack a value object, so any entry that is not Integer
        // is Boolean.
        if (saved.scalar.kind == TqsScalar::Integer)
            *static_cast<qint32*>(data) = saved.scalar.integer;
        else
            *static_cast<bool*>(data) = saved.scalar.boolean;
    }

    TqsRunControl::Reservation m_bytes; // before m_saved: released after the values go back
    QVarLengthArray<Saved, 8> m_saved;
};

using CallDepth = TqsQSPProgramCallValue::Depth;

// A copy of a value that outlives the callee's frame: a temporary of the caller.
TqsScalar keep(TqsValue* context, const TqsScalar& scalar)
{
    // Scalars that are not value objects return unchanged. A value object is cloned into the
    // context's throw-away bin.
    if (scalar.kind != TqsScalar::Value)
        return scalar;
    return TqsScalar::ofValue(context->AddToThrowAwayBin(qsCloneValue(scalar.value)));
}

} // namespace

TqsQSPProgramCallValue::~TqsQSPProgramCallValue()
{
    if (m_program)
        RemoveNotify(m_program);
}

void TqsQSPProgramCallValue::SetProgramObject(TqsProgram* program)
{
    // Unlinks the old program first so that its notifications stop reaching this call.
    if (m_program)
        RemoveNotify(m_program);
    m_program = program;
    m_argumentVariablesKnown = false;
    // Declared parameters, arguments and the result all go, since they belonged to the old
    // program.
    FreeChildren();
    while (argumentCount() > 0) {
        TqsExpression* argument = m_arguments.back();
        RemoveChild(argument);
        delete argument;
    }
    SetResultValue(nullptr);
    // With no program, the call is reset to an unnamed function.
    if (!program) {
        ProgramName.clear();
        ProgramType = ttFunction;
        return;
    }
    AddNotify(program);
    ProgramName = program->ProgramName;
    ProgramType = program->ProgramType;
    for (int i = 0; i < program->GetParameterCount(); ++i) {
        // Each parameter is cloned so that the call owns its declarations. A failed clone is
        // skipped.
        if (auto* copy = static_cast<TqsVariableValue*>(qsCloneValue(program->GetParameterForIndex(i))))
            addDeclared(copy);
    }
}

void TqsQSPProgramCallValue::Build(TqsProgram* program, TqsToken* token)
{
    // The building program records the called program. The argument-variable cache is reset
    // because Build reads new arguments.
    if (m_program)
        program->AddGlobalProgramCall(m_program);
    m_argumentVariablesKnown = false;
    TqsProgramCallValue::Build(program, token);
}

TqsDataType TqsQSPProgramCallValue::DataType()
{
    // Procedures and unlinked calls have no data type.
    if (!m_program || ProgramType != ttFunction)
        return dtNone;
    TqsValue* result = m_program->GetResultValue();
    return result ? result->DataType() : dtNone;
}

void TqsQSPProgramCallValue::Notify(TqsCommunicator* communicator, int operation)
{
    TqsProgramCallValue::Notify(communicator, operation);
    // Any removal may concern an argument's variable, so the argument-variable cache is rebuilt on
    // next use. Removal of the program itself unlinks it.
    if (operation == opRemove)
        m_argumentVariablesKnown = false;
    if (operation == opRemove && communicator == m_program)
        m_program = nullptr;
}

TqsScalar TqsQSPProgramCallValue::evalScalar()
{
    TqsProgram* program = prepare();
    if (!program)
        return TqsScalar();
    // The depth holds while the arguments are evaluated and the program runs, and drops on return
    // or on a throw.
    CallDepth depth(ProgramName);
    // Every argument is evaluated in the caller's frame before any parameter is set.
    const int count = std::min(argumentCount(), program->GetParameterCount());
    // Up to eight values fit the array's inline storage, so only larger counts reserve bytes with
    // the run control.
    const TqsRunControl::Reservation arguments(count > 8 ? qint64(count) * qint64(sizeof(TqsScalar)) : 0);
    QVarLengthArray<TqsScalar, 8> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = keep(this, argument(i)->evalScalar());
    return invoke(program, values.data(), count);
}

TqsProgram* TqsQSPProgramCallValue::compileProgram()
{
    TqsProgram* program = m_program;
    if (!program)
        return nullptr;
    // A running program is never recompiled. If the program is idle and still uncompiled after
    // compiling, the call fails with a run error naming it.
    if (!program->isCompiled() && program->activeCount() == 0)
        program->Compile(true);
    if (!program->isCompiled() && program->activeCount() == 0)
        throw ECodeError(qsFormat(qlSetMessageParameters(qlLoadStr(926)), {QString::fromUtf8(ProgramName)}));
    return program;
}

TqsScalar TqsQSPProgramCallValue::keepValue(const TqsScalar& value)
{
    return keep(this, value);
}

void TqsQSPProgramCallValue::Depth::tooDeep(const QByteArray& name)
{
    // The throw happens inside the Depth constructor, so its destructor never runs and the count
    // is dropped here instead. Example: the 201st nested call raises t_depth to 201, drops it back
    // to 200 and throws.
    --t_depth;
    throw ECodeError(QStringLiteral("Too many nested calls: %1").arg(QString::fromUtf8(name)));
}

void TqsQSPProgramCallValue::learnArgumentVariables()
{
    // The arguments that name a variable directly, for var parameters (the tree is fixed).
    m_argumentVariables.clear();
    m_anyArgumentVariable = false;
    for (int i = 0; i < argumentCount(); ++i) {
        // One entry is kept per argument, with nullptr where the argument does not name a
        // variable.
        m_argumentVariables.push_back(argumentVariable(i));
        m_anyArgumentVariable = m_anyArgumentVariable || m_argumentVariables.back();
    }
    m_textParameters = false;
    // Any String parameter sets the flag that lets texts be released after the last active call.
    for (int i = 0; m_program && i < m_program->GetParameterCount(); ++i)
        m_textParameters = m_textParameters || m_program->GetParameterForIndex(i)->innerType() == dtString;
    m_argumentVariablesKnown = true;
}

void TqsQSPProgramCallValue::passParameterValue(TqsVariableValue* parameter, const TqsScalar& value)
{
    qsStoreScalar(parameter, value, this);
}

void TqsQSPProgramCallValue::releaseParameterTexts(TqsProgram* program)
{
    for (int i = 0; i < program->GetParameterCount(); ++i)
        qsReleaseText(program->GetParameterForIndex(i));
}

TqsScalar TqsQSPProgramCallValue::invokeWithFrame(TqsProgram* program, const TqsScalar* values, int count)
{
    TqsScalar result;
    // Write-back room is needed only when some argument names a variable.
    QVarLengthArray<TqsScalar, 8> finals(m_anyArgumentVariable ? count : 0);
    {
        // Closing this block ends the frame, which brings back the outer activation's variables.
        ProgramFrame frame(program);
        passParameters(program, values, count);
        // Kept argument values are freed as soon as they are passed.
        dropKeptArguments(values, count);
        TqsParametersPassed passed(program);
        program->runCalled();
        // The result and the var parameters' values are read inside the block, before the frame
        // restores the outer activation, and kept as caller temporaries.
        if (TqsVariableValue* variable = program->resultVariable(); variable && ProgramType == ttFunction)
            result = keep(this, qsVariableScalar(variable));
        for (int i = 0; i < finals.size(); ++i) {
            TqsVariableValue* parameter = program->GetParameterForIndex(i);
            // Only writable parameters whose argument names a variable give a value back.
            if (!parameter->IsReadOnly && m_argumentVariables[size_t(i)])
                finals[i] = keep(this, qsVariableScalar(parameter));
        }
    }
    // Var parameters give their final values back to the caller's variables.
    for (int i = 0; i < finals.size(); ++i) {
        // None marks a parameter with nothing to give back.
        if (finals[i].kind == TqsScalar::None)
            continue;
        TqsVariableValue* target = m_argumentVariables[size_t(i)];
        // This write comes after the frame has closed. In a recursive call, a target that is one
        // of the program's own variables therefore gets the final value over the restored one.
        if (target && target->isWritable())
            qsStoreScalar(target, finals[i], this);
    }
    // Texts are released only when no activation of the program remains.
    if (m_textParameters && program->activeCount() == 0)
        releaseParameterTexts(program);
    return result;
}

} // namespace cave::qs
