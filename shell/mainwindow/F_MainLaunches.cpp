// The tools commands of the main window: opening another cellar file for the
// session, the database name, the update check and the forum page.
#include "F_Main.h"

#include "InitApp.h"

#include "DM_Objet.h"
#include "Globals.h"
#include "HostUtils.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "SchemaUpgrade.h"
#include "Settings.h"
#include "ShellOpen.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace cave::shell {

namespace {

const QString kForumDefault = QStringLiteral("https://forum.corkhaven.example/");

} // namespace

void TF_Main::connectLaunches()
{
    const MainActions& a = m_actions;
    connect(a.A_OpenCellar, &QAction::triggered, this, [this] { A_OpenCellarExecute(); });
    connect(a.A_ShowBDDName, &QAction::triggered, this, [this] { A_ShowBDDNameExecute(); });
    connect(a.A_CheckUpdate, &QAction::triggered, this, [this] { A_CheckUpdateExecute(); });
    connect(a.A_GoForum, &QAction::triggered, this, [this] { A_GoForumExecute(); });
}

void TF_Main::A_OpenCellarExecute()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), globals().dataFolder, QStringLiteral("Cave (*.dat)"));
    if (!chosen.isEmpty())
        OpenCellarFile(chosen);
}

// The settings keep the usual database: only this session uses the file.
void TF_Main::OpenCellarFile(const QString& path)
{
    const QFileInfo file(path);
    Globals& g = globals();
    g.dataFolder = file.absolutePath() + QLatin1Char('/');
    g.databaseFileName = file.fileName();
    if (DM_Objet)
        static_cast<void>(DM_Objet->DisconnectDatabase());
    upgrade::UpgradeDatabaseSchema();
    refreshOrReport();
}

void TF_Main::A_ShowBDDNameExecute()
{
    ui::plainMessageBox(globals().databasePath(), globals().applicationTitle, ui::mb::Ok, this);
}

// The update hook of the start-up checks nothing, so an administrator sees nothing.
void TF_Main::A_CheckUpdateExecute()
{
    bool admin = false;
    try {
        admin = IsAdmin();
    } catch (...) {
        admin = false;
    }
    if (admin)
        runUpdateHook();
    else
        ShowLangMessage(ui::mb::IconError, QStringLiteral("NotAdminUser"));
}

void TF_Main::A_GoForumExecute()
{
    win::openWebAddress(
        settings::IniReadString(QStringLiteral("GlobalSettings"), QStringLiteral("ForumAddress"), kForumDefault));
}

} // namespace cave::shell
