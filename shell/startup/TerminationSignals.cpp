/*
 * Turns SIGTERM and SIGINT into an ordinary event: the signals stay blocked, a signalfd delivers
 * them to a socket notifier, and the first one flags termination, cancels the open modal windows
 * and makes every event loop exit; runUntilClosed then closes the main window.
 */
#include "TerminationSignals.h"

#include "Termination.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace cave::shell {

namespace {

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// Cancels the modal windows, innermost first, as their Cancel would.
void cancelModalWindows()
{
    // Remembers each modal widget handled, so one that stays active after being cancelled stops
    // the loop instead of spinning forever.
    QList<QPointer<QWidget>> seen;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (seen.contains(modal))
            break;
        seen << modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A widget that refuses its close event stays visible; hiding it lets the next modal
        // widget become active.
        if (modal->isVisible())
            modal->hide();
    }
}

void terminate()
{
    // A second signal while the first is handled does nothing.
    if (terminationRequested())
        return;
    requestTermination();
    cancelModalWindows();
    // Every running loop returns, the plug-ins' modal ones included; new
    // ones return at once until the main loop has.
    QCoreApplication::exit(0);
}

} // namespace

void blockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void endOnTerminationSignals()
{
    blockTerminationSignals();
    const sigset_t set = terminationSignals();
    // Non-blocking, so the draining read ends when the queue is empty; on failure the signals
    // simply stay blocked and pending.
    const int fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QObject::destroyed, [fd] { ::close(fd); });
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd] {
        signalfd_siginfo info;
        // Reads every queued signal so the notifier does not fire again for them.
        while (::read(fd, &info, sizeof info) == ssize_t(sizeof info)) {
        }
        terminate();
    });
}

int runUntilClosed(QWidget& window)
{
    // A signal that came before the loop skips it and answers 0.
    const int code = terminationRequested() ? 0 : QApplication::exec();
    if (terminationRequested())
        window.close();
    return code;
}

} // namespace cave::shell
