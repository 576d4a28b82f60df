// Preloaded (LD_PRELOAD) into the real program `cave` by tests, it plays a
// user's clicks once the main window shows:
//
//   CAVE_DRIVE        object names, space separated, acted on in turn (an
//                     action triggered, a button clicked, a grid's first row
//                     chosen): in the main window, and after each ">" in the
//                     window the step before it opened
//   CAVE_DRIVE_CHECK  an action of the main window opened last, once every
//                     window the steps opened is closed again
//   CAVE_DRIVE_OUT    the file it writes to: "rows <n>" for the first grid of
//                     the window the check opened ("rows none": no window),
//                     or "missing <name>" for a step that found no window or
//                     no such object
//
// then it quits the program. It starts once the main window shows its rows
// and no window of the start is left.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

namespace {

constexpr int kTickMs = 100;
constexpr int kPatienceTicks = 150; // a window or object that does not come within 15 s
constexpr int kSettleTicks = 10;    // a second of calm: after the start, after the last step

int gridRows(QMainWindow* main)
{
    auto* grid = main->findChild<QWidget*>(QStringLiteral("DBGrid"));
    auto* view = grid ? grid->findChild<QAbstractItemView*>() : nullptr;
    return view && view->model() ? view->model()->rowCount() : 0;
}

QMainWindow* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
            return main;
    return nullptr;
}

void writeOut(const QString& line)
{
    QFile out(qEnvironmentVariable("CAVE_DRIVE_OUT"));
    if (out.open(QIODevice::Append))
        out.write(line.toUtf8() + '\n');
}

// Triggers the action, clicks the button or chooses the grid's first row named `name` in `window`.
void act(QWidget* window, const QString& name)
{
    if (auto* action = window->findChild<QAction*>(name))
        action->trigger();
    else if (auto* button = window->findChild<QAbstractButton*>(name))
        button->click();
    else if (auto* view = window->findChild<QAbstractItemView*>(name); view && view->model())
        view->setCurrentIndex(view->model()->index(0, 0));
}

void closeWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

struct Step {
    QString name;
    int window; // 0: the main window, n: the one opened after n ">"
};

QList<Step> parseSteps(const QString& text)
{
    QList<Step> steps;
    int window = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String(">"))
            ++window;
        else
            steps.append({word, window});
    }
    return steps;
}

class Driver {
  public:
    Driver()
        : m_steps(parseSteps(qEnvironmentVariable("CAVE_DRIVE"))), m_check(qEnvironmentVariable("CAVE_DRIVE_CHECK"))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(kTickMs);
    }

  private:
    // Runs from the main loop and from the loop of every modal window; a
    // step that opens a window returns only when that window closes.
    void tick()
    {
        QMainWindow* main = mainWindow();
        if (!main)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (m_calm < kSettleTicks) {
            m_calm = !modal && gridRows(main) > 0 ? m_calm + 1 : 0;
            return;
        }
        if (m_checking) {
            if (modal && !m_noted)
                noteRows(modal);
            if (modal)
                closeWindow(modal);
            return;
        }
        QWidget* top = modal ? modal : main;
        // A step still running on the window on top: the window it opens is not up yet.
        if (!m_acting.isEmpty() && m_acting.last() == top)
            return;
        if (!m_steps.isEmpty()) {
            step(top);
            return;
        }
        if (++m_settled < kSettleTicks)
            return;
        if (modal) {
            closeWindow(modal);
            return;
        }
        check(main);
    }

    void step(QWidget* top)
    {
        const Step next = m_steps.first();
        // Between ticks only the steps that opened a window are still running.
        if (m_acting.size() != next.window) {
            finish(QStringLiteral("missing ") + next.name); // its window did not open, or closed
            return;
        }
        if (!top->findChild<QObject*>(next.name)) {
            if (++m_waited > kPatienceTicks)
                finish(QStringLiteral("missing ") + next.name);
            return;
        }
        const QString name = next.name;
        m_steps.removeFirst();
        m_waited = 0;
        m_acting.append(top);
        // Out of the tick: a timer does not fire again while its own call runs.
        QTimer::singleShot(0, top, [this, top, name] {
            act(top, name);
            m_acting.removeLast();
        });
    }

    void noteRows(QWidget* window)
    {
        for (auto* view : window->findChildren<QAbstractItemView*>())
            if (view->model()) {
                writeOut(QStringLiteral("rows %1").arg(view->model()->rowCount()));
                m_noted = true;
                return;
            }
    }

    void check(QMainWindow* main)
    {
        m_checking = true;
        QTimer::singleShot(0, main, [this, main] {
            if (!m_check.isEmpty())
                act(main, m_check);
            finish(m_noted ? QString() : QStringLiteral("rows none"));
        });
    }

    void finish(const QString& line)
    {
        if (!line.isEmpty())
            writeOut(line);
        m_timer.stop();
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

    QList<Step> m_steps;
    QString m_check;
    QList<QWidget*> m_acting; // the windows of the steps still running, innermost last
    QTimer m_timer;
    int m_waited = 0;
    int m_calm = 0;
    int m_settled = 0;
    bool m_checking = false;
    bool m_noted = false;
};

void startDriver()
{
    new Driver; // lives as long as the program
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
