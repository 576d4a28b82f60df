// One session of the program as a user has it, for the memory benchmark:
// the main window starts and shows its grid, then the summary, the cellar
// book and the catalogue open one after the other through the window's own
// actions; each report's options dialog is answered OK, and each window is
// closed once it has shown for a moment. Prints, in kB of the process:
//   start <rss>                    the grid shown
//   <step> open <rss> closed <rss> while the window shows, and a second after it closed
//   peak <hwm>                     the highest resident size of the whole session
// For the benchmarks only: run it from a copy of the program folder.
#include "DataGrid.h"
#include "F_Main.h"
#include "InitApp.h"
#include "ProcessStatus.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void settle(int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Runs `open`, which shows modal windows: a report's options dialog gets
// OK, the window the step is about is measured once it has shown for half
// a second, then closed. Answers the resident size while it showed.
long measureWhileOpen(const std::function<void()>& open)
{
    long openKb = 0;
    QElapsedTimer shown;
    QWidget* measured = nullptr;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal->objectName() == QLatin1String("F_Choix_Rapport")) {
            auto* box = modal->findChild<QDialogButtonBox*>();
            for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>()) {
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->click();
            }
            return;
        }
        // Wait windows come and go; a window greyed while it reads is measured once it is ready.
        if (modal->objectName() == QLatin1String("ReportWait") || modal->objectName() == QLatin1String("F_Wait") ||
            !modal->isEnabled())
            return;
        if (modal != measured) {
            measured = modal;
            shown.start();
            return;
        }
        if (shown.elapsed() >= 500) {
            openKb = cave::bench::processStatusKb("VmRSS:");
            modal->close();
        }
    });
    tick.start(20);
    open();
    tick.stop();
    return openKb;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corkhaven"));
    if (!cave::shell::InitApp())
        return 1;
    cave::shell::TF_Main window;
    window.resize(1024, 768);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        // The grid's rows are read beside the window: the session goes on once they are in.
        if (!window.state().activated || window.grid()->recordCount() == 0 || QApplication::activeModalWidget())
            return;
        poll.stop();
        window.grid()->repaint();
        settle(1000);
        say("start " + QByteArray::number(cave::bench::processStatusKb("VmRSS:")) + " rows " +
            QByteArray::number(window.grid()->recordCount()));
        const struct {
            const char* name;
            QAction* action;
        } steps[] = {{"summary", window.actions().A_ShowSynthesis},
                     {"cellar-book", window.actions().A_Print_CellarBook},
                     {"catalogue", window.actions().A_Print_Wine_List}};
        for (const auto& step : steps) {
            const long open = measureWhileOpen([&] { step.action->trigger(); });
            settle(1000);
            say(QByteArray(step.name) + " open " + QByteArray::number(open) + " closed " +
                QByteArray::number(cave::bench::processStatusKb("VmRSS:")));
        }
        say("peak " + QByteArray::number(cave::bench::processStatusKb("VmHWM:")));
        window.close();
    });
    poll.start(1);
    return app.exec();
}
