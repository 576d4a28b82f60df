// A call of a user-written QSP procedure or function. Recursive calls run in their own frame.
#pragma once

#include "qsProgramCallValue.h"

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

private:
    TqsProgram* m_program = nullptr;
};

} // namespace cave::qs
