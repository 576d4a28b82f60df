// Pictures of the dish-pairing and friends windows over the main window, and
// of the grid's print preview, on the sample cellar: <prefix>-pairing.png,
// -friends.png, -preview.png (the whole screen) and -pairing-window.png,
// -friends-window.png (the window alone); and the grid's spreadsheet export
// grouped by country, copied to <prefix>-exportation.xlsx. For the screenshots only: run it
// from a copy of the program folder (bench/grid/screenshot.sh does).
#include "DataGrid.h"
#include "F_Main.h"
#include "Globals.h"
#include "InitApp.h"
#include "SideWindows.h"
#include "TF_Accords.h"
#include "TF_Amis.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void settle(int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms)
        QCoreApplication::processEvents();
}

void shoot(const QString& file, QWidget* alone = nullptr)
{
    settle(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("shot %s\n", qPrintable(file));
    if (alone) {
        QString single = file;
        alone->grab().save(single.replace(QLatin1String(".png"), QLatin1String("-window.png")));
        std::printf("shot %s\n", qPrintable(single));
    }
}

// Focuses the first wine whose appellation has dishes, with pairing mode on.
cave::shell::TF_Accords* openPairing(cave::shell::TF_Main& window)
{
    for (const QVariant& key : window.grid()->filteredKeys()) {
        window.grid()->locate(key);
        if (window.grid()->focusedValue(QStringLiteral("VIN_CODE_APPELLATION")).isNull())
            continue;
        if (!window.state().pairingMode)
            window.actions().A_DrinkWith->trigger();
        cave::shell::TF_Accords* pairing = window.sideWindows().pairingWindow();
        if (pairing && pairing->grid()->recordCount() > 1)
            return pairing;
    }
    return window.sideWindows().pairingWindow();
}

void shootAll(cave::shell::TF_Main& window, const QString& prefix)
{
    const auto name = [&](const char* part) { return prefix + QLatin1String(part); };
    if (cave::shell::TF_Accords* pairing = openPairing(window)) {
        pairing->move(window.width() - pairing->width() - 30, 230);
        shoot(name("-pairing.png"), pairing);
        window.actions().A_DrinkWith->trigger();
    }
    window.actions().A_FindWineDrinkWithFiend->trigger();
    if (cave::shell::TF_Amis* friends = window.sideWindows().friendsWindow()) {
        friends->move(window.width() - friends->width() - 30, 230);
        shoot(name("-friends.png"), friends);
        window.actions().A_FindWineDrinkWithFiend->trigger();
    }
    window.grid()->setGrouping({QStringLiteral("PAY_NOM")}); // with group totals
    window.actions().A_Export_Excel->trigger();
    window.grid()->setGrouping({});
    QFile::remove(name("-exportation.xlsx"));
    QFile::copy(cave::globals().dataFolder + QStringLiteral("exportation.xlsx"), name("-exportation.xlsx"));
    settle(200);
    QTimer::singleShot(800, [file = name("-preview.png")] {
        QWidget* preview = QApplication::activeModalWidget();
        shoot(file);
        if (preview)
            preview->close();
    });
    window.actions().A_PrintCurrentGrid->trigger();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString prefix = args.value(1, QStringLiteral("/tmp/corkhaven-grid"));
    QApplication::setApplicationName(QStringLiteral("Corkhaven"));
    if (!cave::shell::InitApp())
        return 1;
    cave::shell::TF_Main window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (!window.state().activated)
            return;
        poll.stop();
        settle(300);
        shootAll(window, prefix);
        window.close();
    });
    poll.start(10);
    return app.exec();
}
