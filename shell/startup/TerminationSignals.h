// SIGTERM and SIGINT end the program cleanly at any moment: the modal windows
// open (a plug-in's form, a preview, a question) are cancelled, every event
// loop returns, and the main window then closes the normal way (its close
// sequence disconnects the database and takes the backup).
//
// The signals are blocked in every thread and read from a descriptor by the
// event loop. No handler ever interrupts a thread: the database engine's own
// threads take an interrupted wait for its shutdown request and tear the
// engine down under the open connections.
#pragma once

class QWidget;

namespace cave::shell {

// First thing in main(), before any thread starts: threads inherit the mask.
void blockTerminationSignals();

// The event loops read the signals from then on (the application must exist).
void endOnTerminationSignals();

// Runs the event loop until the window closes or a termination signal ends
// it (also one that came before the loop started), then closes the window if
// the signal came first. The loop's answer.
int runUntilClosed(QWidget& window);

} // namespace cave::shell
