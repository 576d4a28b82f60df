// Starts the program as `cave` does and reports on stdout when the main
// window shows its grid ("grid <rows>"); with --stop-after-app it stops
// right after the application object exists ("app"); with --shot <file>
// it saves a picture of the window before closing it (--tab <name> brings
// a ribbon tab forward first; --tab all takes one picture per tab; --windows
// <file> adds the help and the welcome windows). With --cellar-book it
// then prints the cellar book of the whole grid, presses OK in its options
// dialog and reports "wait <ms> gap <ms>": the time from OK to the wait
// window and the longest time the window system's events waited meanwhile
// and for three seconds after, then presses Cancel (--cellar-book-filtered:
// the same with the grid's own filter on VIN_QTE >= 2, so the book gets the
// keys of the rows shown). For the benchmarks
// and the screenshots only: run it from a copy of the program folder.
#include "DataGrid.h"
#include "F_Main.h"
#include "InitApp.h"
#include "Ribbon.h"

#include "PluginLaunch.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <cstdio>

namespace {

struct Options {
    bool stopAfterApp = false;
    bool cellarBook = false;
    bool filtered = false;
    QString shot;
    QString tab;
    QString windowShot; // the help and the welcome windows, <file>-help.png and -welcome.png
    QSize size{1024, 768};
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--stop-after-app"))
            o.stopAfterApp = true;
        else if (args[i] == QLatin1String("--cellar-book"))
            o.cellarBook = true;
        else if (args[i] == QLatin1String("--cellar-book-filtered"))
            o.cellarBook = o.filtered = true;
        else if (args[i] == QLatin1String("--shot") && i + 1 < args.size())
            o.shot = args[++i];
        else if (args[i] == QLatin1String("--windows") && i + 1 < args.size())
            o.windowShot = args[++i];
        else if (args[i] == QLatin1String("--tab") && i + 1 < args.size())
            o.tab = args[++i];
        else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2)
                o.size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    return o;
}

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A picture of the top-level window that shows up while `open` runs.
void shootWhileOpen(const std::function<void()>& open, const QString& file)
{
    QTimer::singleShot(500, [file] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !qobject_cast<cave::shell::TF_Main*>(w)) {
                w->grab().save(file);
                say("shot " + file.toUtf8());
                w->close();
            }
        }
    });
    open();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 800)
        QCoreApplication::processEvents();
}

void shootWindows(cave::shell::TF_Main& window, const QString& shot)
{
    shootWhileOpen([&window] { window.A_HelpExecute(); },
                   QString(shot).replace(QLatin1String(".png"), QLatin1String("-help.png")));
    shootWhileOpen([&window] { cave::plugin::RunFormDll(&window, QStringLiteral("welcome.dll")); },
                   QString(shot).replace(QLatin1String(".png"), QLatin1String("-welcome.png")));
}

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == name)
            return w;
    }
    return nullptr;
}

// OK in the cellar book's options dialog to its wait window, and the
// longest pause of the event loop from OK to three seconds past the window.
void timeCellarBook(cave::shell::TF_Main& window)
{
    QElapsedTimer clock;
    qint64 okAt = -1;
    qint64 waitAt = -1;
    qint64 lastTick = -1;
    qint64 gap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (okAt >= 0 && lastTick >= 0)
            gap = std::max(gap, now - lastTick);
        lastTick = now;
        if (okAt < 0) {
            if (auto* dialog = qobject_cast<QDialog*>(visibleWindow(QStringLiteral("F_Choix_Rapport")))) {
                okAt = now;
                auto* box = dialog->findChild<QDialogButtonBox*>();
                for (QAbstractButton* button : box->buttons()) {
                    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        button->click();
                }
            }
            return;
        }
        QWidget* wait = visibleWindow(QStringLiteral("ReportWait"));
        if (waitAt < 0 && wait)
            waitAt = now;
        if (waitAt >= 0 && now - waitAt > 3000 && wait) {
            if (auto* cancel = wait->findChild<QPushButton*>(QStringLiteral("Cancel")))
                cancel->click();
        }
    });
    clock.start();
    tick.start(10);
    window.actions().A_Print_CellarBook->trigger();
    tick.stop();
    say("wait " + QByteArray::number(waitAt - okAt) + " gap " + QByteArray::number(gap));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options options = parse(QCoreApplication::arguments());
    if (options.stopAfterApp) {
        say("app");
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("Corkhaven"));
    if (!cave::shell::InitApp())
        return 1;
    cave::shell::TF_Main window;
    window.resize(options.size);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (!window.state().activated)
            return;
        poll.stop();
        window.grid()->repaint();
        say("grid " + QByteArray::number(window.grid()->recordCount()));
        if (options.filtered) {
            window.grid()->setColumnFilter(QStringLiteral("VIN_QTE"), QStringLiteral(">= 2"));
            say("filtered " + QByteArray::number(window.grid()->recordCount()));
        }
        if (options.cellarBook)
            timeCellarBook(window);
        if (!options.shot.isEmpty()) {
            // "all": one picture per tab, named <shot without .png>-<tab>.png.
            const QStringList tabs =
                options.tab == QLatin1String("all") ? window.ribbon()->tabNames() : QStringList{options.tab};
            for (const QString& tab : tabs) {
                if (!tab.isEmpty())
                    window.ribbon()->setCurrentTab(tab);
                QCoreApplication::processEvents();
                QString file = options.shot;
                if (tabs.size() > 1)
                    file.replace(QLatin1String(".png"), QLatin1Char('-') + tab + QLatin1String(".png"));
                window.grab().save(file);
                say("shot " + file.toUtf8());
            }
        }
        if (!options.windowShot.isEmpty())
            shootWindows(window, options.windowShot);
        window.close();
    });
    poll.start(1);
    return app.exec();
}
