// Opens form plug-ins through the host's launcher on the cellar of the data
// folder and saves pictures of the screen, in <out>/<name>-<language>.png.
// Each window that opens gets the next group of steps of its shot:
//   click:<object>         clicks a button or triggers an action
//   row:<view>:<n>         makes row n of an item view current
//   tab:<tab bar>:<n>      shows tab n
//   shoot:<name>           saves the screen
//   open:<action>          triggers an action that opens the next window
//   type:<line edit>:<text> types the text and presses Enter
//   popup:<combo box>      opens the drop-down list
// For the screenshots only: run it from a copy of the program folder.
// Usage: forms_shot_harness <out folder> <language code>
#include "Globals.h"
#include "Language.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

struct Shot {
    const char* library;
    QStringList block;
    QList<QStringList> windows; // steps of each window, in the order they open
};

const QList<Shot> kShots = {
    {"prod",
     {},
     {{QStringLiteral("click:BtnAll"), QStringLiteral("row:DBG_Prod_View:0"), QStringLiteral("shoot:prod-list"),
       QStringLiteral("open:A_Ouvrir")},
      {QStringLiteral("shoot:prod-record")}}},
    {"origins",
     {QStringLiteral("_DOSELECT=1"), QStringLiteral("p=1"), QStringLiteral("r=4")},
     {{QStringLiteral("shoot:origins")}}},
    {"dishpairing",
     {},
     {{QStringLiteral("click:BtnAll"), QStringLiteral("row:DBG_Accords:3"), QStringLiteral("shoot:dishpairing-list"),
       QStringLiteral("open:A_Modifier")},
      {QStringLiteral("shoot:dishpairing-edit")}}},
    {"accord", {QStringLiteral("_CODE_APP=73")}, {{QStringLiteral("shoot:accord")}}},
    {"maturite", {}, {{QStringLiteral("shoot:maturite")}}},
    {"recap",
     {},
     {{QStringLiteral("shoot:recap-monthly"), QStringLiteral("tab:PGGraph:1"), QStringLiteral("shoot:recap-types-pie"),
       QStringLiteral("tab:PGGraph:2"), QStringLiteral("shoot:recap-appellations-pie"), QStringLiteral("tab:PGGraph:3"),
       QStringLiteral("shoot:recap-vintages-pie"), QStringLiteral("click:RB_Histograms"),
       QStringLiteral("shoot:recap-vintages-bars"), QStringLiteral("tab:PGGraph:2"),
       QStringLiteral("shoot:recap-appellations-bars"), QStringLiteral("tab:PGGraph:1"),
       QStringLiteral("shoot:recap-types-bars")}}},
    {"barcodes",
     {},
     {{QStringLiteral("shoot:barcodes-open"), QStringLiteral("click:CB_RemoveStockPlace"),
       QStringLiteral("type:EdNum:1"), QStringLiteral("shoot:barcodes-exit")}}},
    {"stockin",
     {QStringLiteral("_CLE=1")},
     {{QStringLiteral("popup:DBL_Fournisseur"), QStringLiteral("shoot:stockin-suppliers")}}},
};

class Runner : public QObject {
  public:
    Runner(QString out, QString language) : m_out(std::move(out)), m_language(std::move(language))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(50);
    }
    void setWindows(const QList<QStringList>& windows)
    {
        m_windows = windows;
        m_handled.clear();
    }

  private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_windows.isEmpty() || m_handled.contains(modal))
            return;
        m_handled << modal;
        QTimer::singleShot(400, modal, [this, modal, steps = m_windows.takeFirst()] {
            QPointer<QWidget> window(modal);
            for (const QString& step : steps) {
                if (!window)
                    return;
                run(window, step);
            }
            if (window)
                window->close();
        });
    }
    void run(QWidget* window, const QString& step)
    {
        const QStringList part = step.split(QLatin1Char(':'));
        const QString what = part.value(0);
        const QString name = part.value(1);
        if (what == QLatin1String("shoot")) {
            QApplication::processEvents();
            const QString file = QDir(m_out).filePath(name + QLatin1Char('-') + m_language + QStringLiteral(".png"));
            QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            std::printf("%s\n", qPrintable(file));
        } else if (what == QLatin1String("click") || what == QLatin1String("open")) {
            if (auto* b = window->findChild<QAbstractButton*>(name))
                b->click();
            else if (auto* a = window->findChild<QAction*>(name))
                a->trigger();
        } else if (what == QLatin1String("row")) {
            if (auto* v = window->findChild<QAbstractItemView*>(name))
                v->setCurrentIndex(v->model()->index(part.value(2).toInt(), 0));
        } else if (what == QLatin1String("type")) {
            if (auto* e = window->findChild<QLineEdit*>(name)) {
                e->setText(part.value(2));
                emit e->returnPressed();
            }
        } else if (what == QLatin1String("popup")) {
            if (auto* c = window->findChild<QComboBox*>(name))
                c->showPopup();
        } else if (what == QLatin1String("tab")) {
            if (auto* t = window->findChild<QTabBar*>(name))
                t->setCurrentIndex(part.value(2).toInt());
        }
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QThread::msleep(30);
        }
    }

    QString m_out;
    QString m_language;
    QTimer m_timer;
    QList<QStringList> m_windows;
    QList<QWidget*> m_handled;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    cave::Globals& g = cave::globals();
    g.applicationFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.dataFolder = QFileInfo(cave::settings::settingsFilePath()).absolutePath() + QLatin1Char('/');
    g.databaseUser = cave::settings::GetDatabaseUser();
    g.databasePassword = cave::settings::GetDatabasePassword();
    g.languageFile = args[2] == QLatin1String("FR") ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
    cave::applyDisplayLocale(); // as the program does: the forms show its dates and money
    QWidget owner;
    owner.resize(1024, 768);
    owner.show();
    Runner runner(args[1], args[2]);
    for (const Shot& shot : kShots) {
        runner.setWindows(shot.windows);
        cave::plugin::RunFormDll(&owner, QLatin1String(shot.library) + QStringLiteral(".dll"), false, shot.block);
    }
    return 0;
}
