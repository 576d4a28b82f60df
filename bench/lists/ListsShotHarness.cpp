// Opens each list editor through the host's launcher on the cellar of the
// data folder and saves a picture of the screen while it shows, in
// <out>/<library>-<language>.png; with --saved, a new row is added, filled
// and saved first (<library>-<language>-saved.png). For the screenshots
// only: run it from a copy of the program folder, with a settings file
// naming the language.
// Usage: lists_shot_harness <out folder> <language code> [--saved] [library ...]
#include "Globals.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

const char* const kLibraries[] = {"scorelist", "typelist", "grapelist", "sizelist", "ranklist", "awardlist"};

// What the new row gets, per library: field and value as typed.
const struct {
    const char* library;
    QList<std::pair<const char*, const char*>> values;
} kNewRows[] = {
    {"scorelist",
     {{"NOT_LIBELLE", "Score out of 100"}, {"NOT_MINI", "0"}, {"NOT_MAXI", "100"}, {"NOT_TYPE_NOTE", "1"}}},
    {"typelist", {{"TAL_TYPE", "Cidre"}}},
    {"grapelist", {{"CEP_NOM", "Pineau d'Aunis"}, {"CEP_TYPE", "Rouge"}}},
    {"sizelist", {{"FOR_NOM", "Demi-bouteille 37,5"}, {"FOR_CAPACITE_S", "37,5 cl"}, {"FOR_CAPACITE_L", "0,375"}}},
    {"ranklist", {{"CLA_NOM", "Grand cru classé"}, {"CLA_ORDRE", "1 500"}}},
    {"awardlist", {{"CON_LIBELLE", "Concours de Mâcon"}, {"CON_CODE_PAYS", "1"}}},
};

// New, the row's values put into its cells, Save.
void addAndSaveRow(QWidget* window, const QString& library)
{
    auto* grid = window->findChild<QAbstractItemView*>(QStringLiteral("DBG_Liste"));
    auto* create = window->findChild<QPushButton*>(QStringLiteral("BtnNouveau"));
    auto* save = window->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    if (!grid || !create || !save)
        return;
    grid->setCurrentIndex(grid->model()->index(0, 1));
    create->click();
    QAbstractItemModel* model = grid->model();
    const int row = model->rowCount() - 1;
    for (const auto& list : kNewRows) {
        if (library != QLatin1String(list.library))
            continue;
        for (const auto& [field, value] : list.values) {
            for (int c = 0; c < model->columnCount(); ++c) {
                if (model->headerData(c, Qt::Horizontal, Qt::UserRole + 2).toString() == QLatin1String(field))
                    model->setData(model->index(row, c), QString::fromUtf8(value), Qt::EditRole);
            }
        }
    }
    save->click();
}

// Saves the screen once the plug-in's window shows (after saving a new row
// when `library` is given), then closes it.
void shootWhenShown(const QString& file, const QString& library)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, file, library] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        if (!library.isEmpty())
            addAndSaveRow(window, library);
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
    const bool saved = libraries.removeAll(QStringLiteral("--saved")) > 0;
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
        const QString suffix = saved ? QStringLiteral("-saved.png") : QStringLiteral(".png");
        shootWhenShown(QDir(out).filePath(library + QLatin1Char('-') + language + suffix), saved ? library : QString());
        cave::plugin::RunFormDll(&owner, library + QStringLiteral(".dll"));
    }
    return 0;
}
