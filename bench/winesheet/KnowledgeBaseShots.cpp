// Pictures of the knowledge-base windows against the local test servers:
//   knowledgebase_shots --data <folder> --shots <folder>
// The search dialog after a search with the first wine chosen, then the
// upload window part way through a slow upload (cancelled after the picture).
#include "DM_Objet.h"
#include "DataErrorBoxes.h"
#include "Globals.h"
#include "Language.h"
#include "SendWineToKnowledgeBase.h"
#include "Settings.h"
#include "TF_FtpAsyncForm.h"
#include "TF_web_GetWineList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

using namespace cave;

namespace {

void save(QWidget* window, const QString& folder, const QString& name)
{
    const QString path =
        QDir(folder).filePath(QStringLiteral("knowledgebase-%1-%2.png").arg(name, globals().languageCode));
    window->grab().save(path);
    QTextStream(stdout) << path << '\n';
}

void shootSearch(const QString& folder)
{
    winesheet::TF_web_GetWineList dialog;
    dialog.show();
    dialog.searchBox()->setText(QStringLiteral("Source"));
    dialog.search();
    dialog.listView()->selectRow(0);
    QApplication::processEvents();
    save(&dialog, folder, QStringLiteral("search"));
}

void shootUpload(const QString& folder)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, folder] {
        auto* form = qobject_cast<winesheet::TF_FtpAsyncForm*>(QApplication::activeModalWidget());
        auto* progress = form ? form->findChild<QProgressBar*>() : nullptr;
        if (!progress || progress->value() < 4)
            return;
        poll->stop();
        poll->deleteLater();
        save(form, folder, QStringLiteral("upload"));
        form->cancelButton()->click();
    });
    poll->start(50);
    winesheet::SendWineToKnowledgeBase(*DM_Objet, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const char* name) {
        const int i = int(args.indexOf(QLatin1String(name)));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    Globals& g = globals();
    g.applicationFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.dataFolder = option("--data") + QLatin1Char('/');
    g.databaseUser = settings::GetDatabaseUser();
    g.databasePassword = settings::GetDatabasePassword();
    InitLanguage();
    ui::installDataErrorBoxes();
    TDM_Objet host;
    DM_Objet = &host;
    if (!host.ConnectDatabase())
        return 2;
    const QString folder = option("--shots");
    shootSearch(folder);
    shootUpload(folder);
    DM_Objet = nullptr;
    return 0;
}
