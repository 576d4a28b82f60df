// A probe preloaded (LD_PRELOAD) into the real program `cave`, of this build
// or of another one, so that both are timed by the same means: it finds the
// main window and its actions by their object names and drives them the way
// a user would, while a timer on the window's thread notes the longest pause
// of its events and when a wait window shows. It counts the bytes read from
// the program file, and prints one line per figure on stdout:
//
//   start <ms to the grid's rows> exe-read <bytes> peak-kb <VmHWM>
//   <scenario> total <ms> wait <ms to a wait window, -1: none> gap <longest pause ms>
//
// CAVE_PROBE names the scenario: "start", "filters" (Hide wines out of stock,
// then Show all), "summary" (the summary window and its figures), "pdf"
// (the cellar book's preview saved as PDF to CAVE_PROBE_PDF), "upgrade"
// (the start of a cellar that needs its schema upgraded). For the
// benchmarks only.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace {

// ---- bytes read from the program file ------------------------------------------------

std::atomic<long long> g_exeBytes{0};
std::mutex g_fdMutex;
std::set<int>& exeFds()
{
    static std::set<int> fds;
    return fds;
}

const std::string& exePath()
{
    static const std::string path = [] {
        char buffer[PATH_MAX];
        return realpath("/proc/self/exe", buffer) ? std::string(buffer) : std::string();
    }();
    return path;
}

void noteOpen(int fd, const char* path)
{
    if (fd < 0 || !path)
        return;
    char buffer[PATH_MAX];
    if (realpath(path, buffer) && exePath() == buffer) {
        const std::lock_guard lock(g_fdMutex);
        exeFds().insert(fd);
    }
}

bool isExe(int fd)
{
    const std::lock_guard lock(g_fdMutex);
    return exeFds().count(fd) > 0;
}

template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

#define CAVE_PROBE_OPEN(name)                                                                                          \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        static auto next = real<int (*)(const char*, int, ...)>(#name);                                                \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        const mode_t mode = (flags & O_CREAT) ? mode_t(va_arg(args, int)) : 0;                                         \
        va_end(args);                                                                                                  \
        const int fd = next(path, flags, mode);                                                                        \
        noteOpen(fd, path);                                                                                            \
        return fd;                                                                                                     \
    }
CAVE_PROBE_OPEN(open)
CAVE_PROBE_OPEN(open64)

int close(int fd)
{
    static auto next = real<int (*)(int)>("close");
    {
        const std::lock_guard lock(g_fdMutex);
        exeFds().erase(fd);
    }
    return next(fd);
}

ssize_t read(int fd, void* buffer, size_t size)
{
    static auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    const ssize_t n = next(fd, buffer, size);
    if (n > 0 && isExe(fd))
        g_exeBytes += n;
    return n;
}

ssize_t pread64(int fd, void* buffer, size_t size, off_t offset)
{
    static auto next = real<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    const ssize_t n = next(fd, buffer, size, offset);
    if (n > 0 && isExe(fd))
        g_exeBytes += n;
    return n;
}
}

namespace {

// ---- driving the window ----------------------------------------------------------------

QElapsedTimer g_clock; // since the application object exists

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QWidget* visibleWindow(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

bool isWaitWindow(const QObject* o)
{
    return o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow() &&
           (o->objectName() == QLatin1String("F_Wait") || o->objectName() == QLatin1String("ReportWait"));
}

bool waitWindowShown()
{
    return visibleWindow("F_Wait") || visibleWindow("ReportWait");
}

// When a wait window was first painted (ms of g_clock; -1: not yet): seen
// from its paint event, since a window shown before work that holds the
// thread is painted at once but a timer would notice it only later.
qint64 g_waitPaintedAt = -1;

class PaintSpy : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && g_waitPaintedAt < 0 && isWaitWindow(watched))
            g_waitPaintedAt = g_clock.elapsed();
        return false;
    }
};

QMainWindow* mainWindow()
{
    return qobject_cast<QMainWindow*>(visibleWindow("F_Main"));
}

int gridRows(QMainWindow* window)
{
    QWidget* grid = window ? window->findChild<QWidget*>(QStringLiteral("DBGrid")) : nullptr;
    const auto* view = grid ? grid->findChild<QAbstractItemView*>() : nullptr;
    return view && view->model() ? view->model()->rowCount() : 0;
}

// Notes, from its start, when a wait window is first painted and the longest pause
// of this thread's events; `poll` runs at each turn too.
class Watch {
  public:
    explicit Watch(std::function<void()> poll = {}) : m_poll(std::move(poll))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_timer.start(10);
        m_clock.start();
        m_startedAt = g_clock.elapsed();
        g_waitPaintedAt = -1;
        m_last = 0;
    }
    void turn()
    {
        const qint64 now = m_clock.elapsed();
        m_gap = std::max(m_gap, now - m_last);
        m_last = now;
        if (m_waitAt < 0 && g_waitPaintedAt >= 0)
            m_waitAt = g_waitPaintedAt - m_startedAt;
        if (m_poll)
            m_poll();
    }
    QByteArray line(const char* scenario)
    {
        turn();
        return QByteArray(scenario) + " total " + QByteArray::number(m_clock.elapsed()) + " wait " +
               QByteArray::number(m_waitAt) + " gap " + QByteArray::number(m_gap);
    }
    qint64 elapsed() const { return m_clock.elapsed(); }

  private:
    std::function<void()> m_poll;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_startedAt = 0;
    qint64 m_last = 0;
    qint64 m_gap = 0;
    qint64 m_waitAt = -1;
};

void trigger(QMainWindow* window, const char* action, const char* scenario)
{
    QAction* a = window->findChild<QAction*>(QLatin1String(action));
    if (!a) {
        say(QByteArray(scenario) + " missing " + action);
        return;
    }
    Watch watch;
    a->trigger();
    say(watch.line(scenario));
}

void runSummary(QMainWindow* window)
{
    qint64 shownAt = -1;
    qint64 filledAt = -1;
    Watch* current = nullptr;
    Watch watch([&] {
        QWidget* summary = visibleWindow("F_Recap");
        if (!summary || !current)
            return;
        if (shownAt < 0)
            shownAt = current->elapsed();
        auto* value = summary->findChild<QLabel*>(QStringLiteral("LblNbBottles_Value"));
        if (filledAt < 0 && value && !value->text().isEmpty() && summary->isEnabled() &&
            summary->findChild<QWidget*>(QStringLiteral("GB_Synthese"))->isEnabled()) {
            filledAt = current->elapsed();
            summary->close();
        }
    });
    current = &watch;
    window->findChild<QAction*>(QStringLiteral("A_ShowSynthesis"))->trigger();
    say(watch.line("summary") + " window " + QByteArray::number(shownAt) + " figures " + QByteArray::number(filledAt));
}

void runPdf(QMainWindow* window)
{
    const QString target = qEnvironmentVariable("CAVE_PROBE_PDF");
    bool optionsDone = false;
    bool asked = false;
    Watch* current = nullptr;
    QByteArray result;
    Watch watch([&] {
        if (!optionsDone) {
            if (auto* dialog = qobject_cast<QDialog*>(visibleWindow("F_Choix_Rapport"))) {
                optionsDone = true;
                auto* box = dialog->findChild<QDialogButtonBox*>();
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        button->click();
            }
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* files = qobject_cast<QFileDialog*>(w); files && files->isVisible()) {
                files->selectFile(target);
                QTimer::singleShot(0, files, [files] { static_cast<QDialog*>(files)->accept(); });
                return;
            }
        }
        QWidget* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("cave::report::ReportPreview"))
                preview = w;
        if (!preview || asked || waitWindowShown())
            return;
        asked = true;
        // The preview is up: time Save as PDF in a watch of its own.
        QTimer::singleShot(0, preview, [preview, &result, &current] {
            QAction* save = nullptr;
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text().contains(QStringLiteral("PDF")) && !a->text().contains(QLatin1Char('*')))
                    save = a;
            Watch saving;
            current = &saving;
            if (save)
                save->trigger();
            result = saving.line("pdf");
            current = nullptr;
            preview->close();
        });
    });
    window->findChild<QAction*>(QStringLiteral("A_Print_CellarBook"))->trigger();
    say(result.isEmpty() ? QByteArray("pdf missing preview") : result);
}

void probe()
{
    g_clock.start();
    QCoreApplication::instance()->installEventFilter(new PaintSpy);
    const QByteArray scenario = qgetenv("CAVE_PROBE");
    auto* poll = new QTimer;
    auto* upgrade = new Watch;
    QObject::connect(poll, &QTimer::timeout, [poll, scenario, upgrade] {
        QMainWindow* window = mainWindow();
        if (gridRows(window) == 0)
            return;
        poll->stop();
        say("start " + QByteArray::number(g_clock.elapsed()) + " exe-read " + QByteArray::number(g_exeBytes.load()) +
            " peak-kb " + QByteArray::number(peakKb()) + " rows " + QByteArray::number(gridRows(window)));
        if (scenario == "upgrade")
            say(upgrade->line("upgrade"));
        delete upgrade;
        if (scenario == "filters") {
            trigger(window, "A_HideStockEmpty", "hide");
            trigger(window, "A_ShowAll", "showall");
            trigger(window, "A_HideStockEmpty", "show-stockless");
        } else if (scenario == "summary") {
            runSummary(window);
        } else if (scenario == "pdf") {
            runPdf(window);
        }
        std::fflush(stdout);
        _exit(0); // the figures are out; nothing to close
    });
    poll->start(5);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(probe)
