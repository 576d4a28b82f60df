// Calls between user programs: one rule for the programs of a source file and for the global
// programs of a code module.
// - Programs compiled together have all their headers read first (qsReadHeaders), so a program
//   may call itself and any of the others, in any order: recursion and mutual recursion.
// - A program can be called once its header has been read (qsCallable): its kind, parameters
//   and result type are known then.
// - Each call runs in a frame of its own; a chain of calls deeper than
//   TqsQSPProgramCallValue::maxCallDepth is the run error "Too many nested calls".
#pragma once

#include <vector>

namespace cave::qs {

class TqsProgram;

bool qsCallable(const TqsProgram* program);
// Reads the header of each program (a compile of the header only).
void qsReadHeaders(const std::vector<TqsProgram*>& programs);

} // namespace cave::qs
