/*
 * Decides whether a user program can be called, and reads the headers of programs compiled
 * together before their bodies.
 */
#include "qsCallRule.h"

#include "qsProgram.h"

namespace cave::qs {

bool qsCallable(const TqsProgram* program)
{
    // A null program is never callable.
    return program && program->ProgramType != ttUnknown;
}

void qsReadHeaders(const std::vector<TqsProgram*>& programs)
{
    for (TqsProgram* program : programs)
        program->Compile(false, true);
}

} // namespace cave::qs
