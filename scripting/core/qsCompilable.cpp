// Compilable nodes: the enclosing program.
#include "qsCompilable.h"

namespace cave::qs {

TqsProgram* TqsCompilable::GetProgram()
{
    TqsRelative* owner = parent();
    if (!owner)
        return nullptr;
    // The walk stops with nullptr at the first ancestor that is not compilable; otherwise it
    // returns the nearest ancestor that is a program, never this node itself.
    TqsCompilable* compilable = owner->asCompilable();
    if (!compilable)
        return nullptr;
    if (TqsProgram* program = compilable->asProgram())
        return program;
    return compilable->GetProgram();
}

} // namespace cave::qs
