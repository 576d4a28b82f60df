#include "FramedDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace cave::test {

namespace {

// "<width>x<height>" of the screen the child makes; set by the parent.
constexpr const char* kScreenVariable = "CAVE_TEST_FRAMED_SCREEN";
// The file the child writes the reason of a skip to.
constexpr const char* kSkipVariable = "CAVE_TEST_FRAMED_SKIP";

QString g_failure; // why the display could not be made
bool g_started = false;

// The servers this process started, ended when it ends (after the application).
struct Servers {
    std::vector<pid_t> pids;
    ~Servers()
    {
        for (auto it = pids.rbegin(); it != pids.rend(); ++it) {
            kill(*it, SIGTERM);
            waitpid(*it, nullptr, 0);
        }
    }
} g_servers;

// Starts `argv` with its output dropped; it is ended when this process dies.
pid_t spawn(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

bool startServers(const QByteArray& screen)
{
    int ready[2];
    if (pipe(ready) != 0) {
        g_failure = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    const pid_t xvfb = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                              screen.toStdString() + "x24", "-nolisten", "tcp", "-noreset"});
    close(ready[1]);
    if (xvfb < 0) {
        g_failure = QStringLiteral("Xvfb could not be started");
        close(ready[0]);
        return false;
    }
    g_servers.pids.push_back(xvfb);
    // Xvfb writes its display number when it accepts connections.
    std::string number;
    pollfd fd{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&fd, 1, 15000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        g_failure = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    // The application starts once openbox manages the screen (it runs its
    // start-up command then): a window shown before would not be framed.
    const std::string wmReady =
        QDir::tempPath().toStdString() + "/cave-openbox-ready-" + std::to_string(getpid()) + "-" + number;
    unlink(wmReady.c_str());
    const pid_t wm = spawn({"openbox", "--sm-disable", "--startup", "touch '" + wmReady + "'"});
    if (wm < 0) {
        g_failure = QStringLiteral("openbox could not be started");
        return false;
    }
    g_servers.pids.push_back(wm);
    QElapsedTimer clock;
    clock.start();
    while (access(wmReady.c_str(), F_OK) != 0 && clock.elapsed() < 60000 && waitpid(wm, nullptr, WNOHANG) == 0)
        QThread::msleep(20);
    if (unlink(wmReady.c_str()) != 0) {
        g_failure = QStringLiteral("openbox did not start within a minute (is the openbox package installed?)");
        return false;
    }
    return true;
}

// Whether the window manager frames a window within a few seconds.
bool framesWindows()
{
    QWidget probe;
    probe.resize(200, 100);
    probe.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        QApplication::processEvents();
        // The window's own idea of its frame lags behind the window manager's.
        if (probe.windowHandle() && !probe.windowHandle()->frameMargins().isNull())
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace

QRect settledFrame(QWidget* window)
{
    QElapsedTimer clock;
    clock.start();
    QRect last;
    int still = 0;
    while (clock.elapsed() < 8000 && still < 8) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(25);
        // The window's own idea of its frame lags behind the window manager's.
        const QRect frame = window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
        const bool framed = frame.topLeft() != window->geometry().topLeft();
        still = framed && frame == last ? still + 1 : 0;
        last = frame;
    }
    return last;
}

void startFramedDisplayWhenAsked()
{
    const QByteArray screen = qgetenv(kScreenVariable);
    if (screen.isEmpty())
        return;
    g_started = true;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!startServers(screen)) {
        // The test skips with the reason; the application still needs a platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

bool onFramedDisplay()
{
    return g_started && g_failure.isEmpty();
}

FramedRun runFramed(const QSize& screen)
{
    if (g_started) {
        if (g_failure.isEmpty() && !framesWindows())
            g_failure = QStringLiteral("openbox did not frame a window (is the openbox package installed?)");
        if (g_failure.isEmpty())
            return {FramedRun::Here, {}};
        QFile skip(qEnvironmentVariable(kSkipVariable));
        if (skip.open(QIODevice::WriteOnly))
            skip.write(g_failure.toUtf8());
        return {FramedRun::Skipped, g_failure};
    }

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString skipFile =
        QDir::tempPath() + QStringLiteral("/cave-framed-skip-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(skipFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kScreenVariable), QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
    env.insert(QLatin1String(kSkipVariable), skipFile);
    // The child sandboxes itself and records its own boxes.
    env.remove(QStringLiteral("CORKHAVEN_MSGBOX"));
    env.remove(QStringLiteral("DISPLAY"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    const bool ended = child.waitForFinished(540000);
    if (!ended)
        child.kill();
    const QString output = QString::fromUtf8(child.readAll());
    QFile skip(skipFile);
    if (skip.open(QIODevice::ReadOnly)) {
        const QString reason = QString::fromUtf8(skip.readAll());
        skip.remove();
        return {FramedRun::Skipped, reason};
    }
    if (!ended)
        return {FramedRun::Failed, QStringLiteral("the framed run did not end\n") + output};
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {FramedRun::Failed, output};
    return {FramedRun::Passed, output};
}

} // namespace cave::test
