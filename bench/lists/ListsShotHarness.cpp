// Opens each list editor through the host's launcher on the cellar of the
// data folder and saves a picture of the screen while it shows, in
// <out>/<library>-<language>.png. For the screenshots only: run it from a
// copy of the program folder, with a settings file naming the language.
// Usage: lists_shot_harness <out folder> <language code> [library ...]
#include "Globals.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

const char* const kLibraries[] = {"scorelist", "typelist", "grapelist", "sizelist", "ranklist", "awardlist"};

// Saves the screen once the plug-in's window shows, then closes it.
void shootWhenShown(const QString& file)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        QTimer::singleShot(300, window, [window, file] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            std::printf("%s\n", qPrintable(file));
            window->close();
        });
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString out = args[1];
    const QString language = args[2];
    QStringList libraries = args.mid(3);
    if (libraries.isEmpty()) {
        for (const char* name : kLibraries)
            libraries << QLatin1String(name);
    }
    cave::Globals& g = cave::globals();
    g.applicationFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.dataFolder = QFileInfo(cave::settings::settingsFilePath()).absolutePath() + QLatin1Char('/');
    g.databaseUser = cave::settings::GetDatabaseUser();
    g.databasePassword = cave::settings::GetDatabasePassword();
    g.languageFile = language == QLatin1String("FR") ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
    QWidget owner;
    owner.resize(1024, 768);
    owner.show();
    for (const QString& library : libraries) {
        shootWhenShown(QDir(out).filePath(library + QLatin1Char('-') + language + QStringLiteral(".png")));
        cave::plugin::RunFormDll(&owner, library + QStringLiteral(".dll"));
    }
    return 0;
}
