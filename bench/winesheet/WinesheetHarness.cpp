// Opens the wine record through the program's launcher, as the main window
// does, from a program folder of its own (the folder of this executable):
//   --shots <folder>   one picture per tab of the sample wine, then the
//                      wine being edited and a new wine being entered
//   --bench <runs>     time from the launcher call to the record shown and
//                      idle (or to the return of a plug-in that shows
//                      nothing), as the median of the runs (milliseconds)
//   --wine <key>       the wine to show (default 1)
#include "DM_Objet.h"
#include "DataErrorBoxes.h"
#include "Globals.h"
#include "Language.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace cave;

namespace {

// Acts on the modal window of the plug-in once the event loop is idle with it shown.
void whenShown(const std::function<void(QWidget*)>& act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // Posted work of the first activation runs before this.
        QTimer::singleShot(0, modal, [modal, act] { act(modal); });
    });
    poll->start(0);
}

void trigger(QWidget* sheet, const char* name)
{
    for (QAction* action : sheet->actions()) {
        if (action->objectName() == QLatin1String(name) && action->isEnabled())
            action->trigger();
    }
    QApplication::processEvents();
    QApplication::processEvents();
}

void shoot(QWidget* sheet, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    sheet->grab().save(path);
    QTextStream(stdout) << path << '\n';
}

void takeShots(const QString& folder, const QString& language, int wine)
{
    whenShown([folder, language](QWidget* sheet) {
        sheet->resize(1024, 768);
        auto* tabs = sheet->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QApplication::processEvents();
            shoot(sheet, folder,
                  QStringLiteral("winesheet-%1-%2-%3.png").arg(language).arg(i).arg(tabs->widget(i)->objectName()));
        }
        tabs->setCurrentIndex(0);
        trigger(sheet, "A_Modifier");
        shoot(sheet, folder, QStringLiteral("winesheet-%1-edit.png").arg(language));
        trigger(sheet, "A_Annuler");
        trigger(sheet, "A_Nouveau");
        shoot(sheet, folder, QStringLiteral("winesheet-%1-new.png").arg(language));
        trigger(sheet, "A_Annuler"); // a new wine cancelled closes the sheet
    });
    plugin::OpenWineRecordDll(nullptr, 0, wine);
}

double benchOnce(int wine)
{
    QElapsedTimer timer;
    double shown = -1;
    whenShown([&](QWidget* sheet) {
        shown = timer.nsecsElapsed() / 1e6;
        sheet->close();
    });
    timer.start();
    plugin::OpenWineRecordDll(nullptr, 0, wine);
    // A plug-in that only connects and returns shows nothing: its whole call counts.
    return shown >= 0 ? shown : timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const char* name, const QString& fallback) {
        const int i = int(args.indexOf(QLatin1String(name)));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    Globals& g = globals();
    g.applicationFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.dataFolder = option("--data", QString()) + QLatin1Char('/');
    g.databaseUser = settings::GetDatabaseUser();
    g.databasePassword = settings::GetDatabasePassword();
    InitLanguage();
    ui::installDataErrorBoxes();
    TDM_Objet host;
    DM_Objet = &host;
    if (!host.ConnectDatabase())
        return 2;
    const int wine = option("--wine", QStringLiteral("1")).toInt();
    if (args.contains(QStringLiteral("--shots"))) {
        takeShots(option("--shots", QStringLiteral(".")), g.languageCode, wine);
        return 0;
    }
    const int runs = option("--bench", QStringLiteral("20")).toInt();
    std::vector<double> times;
    benchOnce(wine); // warms the caches
    for (int i = 0; i < runs; ++i)
        times.push_back(benchOnce(wine));
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << QString::number(times[times.size() / 2], 'f', 1) << '\n';
    DM_Objet = nullptr;
    return 0;
}
