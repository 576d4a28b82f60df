// Starts the program as `cave` does and reports on stdout when the main
// window shows its grid ("grid <rows>"); with --stop-after-app it stops
// right after the application object exists ("app"); with --shot <file>
// it saves a picture of the window before closing it (--tab <name> brings
// a ribbon tab forward first). For the benchmark
// and the screenshots only: run it from a copy of the program folder.
#include "DataGrid.h"
#include "F_Main.h"
#include "InitApp.h"
#include "Ribbon.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

struct Options {
    bool stopAfterApp = false;
    QString shot;
    QString tab;
    QSize size{1024, 768};
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--stop-after-app"))
            o.stopAfterApp = true;
        else if (args[i] == QLatin1String("--shot") && i + 1 < args.size())
            o.shot = args[++i];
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
        if (!options.shot.isEmpty()) {
            if (!options.tab.isEmpty())
                window.ribbon()->setCurrentTab(options.tab);
            QCoreApplication::processEvents();
            window.grab().save(options.shot);
        }
        window.close();
    });
    poll.start(1);
    return app.exec();
}
