// SIGTERM and SIGINT close the main window the normal way (its close sequence
// disconnects the database and takes the backup), instead of being swallowed
// by the database engine's own handler.
#pragma once

class QWidget;

namespace cave::shell {

// Call after the database engine is loaded, so these handlers are the ones in force.
void closeOnTerminationSignals(QWidget* window);

} // namespace cave::shell
