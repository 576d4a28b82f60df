// The program was asked to end (SIGTERM: a logout, a shutdown). Every module
// of the process sees the same answer, so that what is running stops asking
// the user anything and winds down: boxes answer without opening, a report
// stops generating, modal windows are closed.
#pragma once

namespace cave {

bool terminationRequested();
void requestTermination();
// Only for tests that request it: the process goes on.
void clearTerminationRequest();

} // namespace cave
