// Pictures of the knowledge-base windows against the local test servers:
//   knowledgebase_shots --data <folder> --shots <folder> --tls-port <port>
// The search dialog after a search with the first wine chosen, the upload
// window part way through a slow upload (cancelled after the picture), then
// the upload window stopped by a refused login, by a refused certificate (the
// server on --tls-port) and by a server without encryption while it is
// required.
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

#include <functional>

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

// Sends wine 1; once `ready` holds for the upload window, takes its picture and closes it.
void shootUpload(const QString& folder, const QString& name,
                 const std::function<bool(winesheet::TF_FtpAsyncForm&)>& ready)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, folder, name, ready] {
        auto* form = qobject_cast<winesheet::TF_FtpAsyncForm*>(QApplication::activeModalWidget());
        if (!form || !ready(*form))
            return;
        poll->stop();
        poll->deleteLater();
        save(form, folder, name);
        form->cancelButton()->click();
    });
    poll->start(50);
    winesheet::SendWineToKnowledgeBase(*DM_Objet, 1);
}

void shootUploads(const QString& folder, int tlsPort)
{
    const QString section = QStringLiteral("KnowledgeBase");
    const auto failed = [](winesheet::TF_FtpAsyncForm& form) { return !form.failure().isEmpty(); };
    shootUpload(folder, QStringLiteral("upload"), [](winesheet::TF_FtpAsyncForm& form) {
        auto* progress = form.findChild<QProgressBar*>();
        return progress && progress->value() >= 4;
    });
    const QString password = settings::IniReadString(section, QStringLiteral("FtpPassword"), QString());
    (void)settings::IniWriteString(section, QStringLiteral("FtpPassword"), QStringLiteral("wrong"));
    shootUpload(folder, QStringLiteral("upload-login-refused"), failed);
    (void)settings::IniWriteString(section, QStringLiteral("FtpPassword"), password);
    const int plainPort = settings::IniReadInteger(section, QStringLiteral("FtpPort"), 21);
    (void)settings::IniWriteInteger(section, QStringLiteral("FtpPort"), tlsPort);
    shootUpload(folder, QStringLiteral("upload-certificate-refused"), failed);
    (void)settings::IniWriteInteger(section, QStringLiteral("FtpPort"), plainPort);
    (void)settings::IniWriteBool(section, QStringLiteral("RequireTls"), true);
    shootUpload(folder, QStringLiteral("upload-tls-required"), failed);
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
    shootUploads(folder, option("--tls-port").toInt());
    DM_Objet = nullptr;
    return 0;
}
