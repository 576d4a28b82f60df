// Entry of the program `cave`: one instance per session, start-up, main window.
#include "F_Main.h"
#include "Globals.h"
#include "InitApp.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "SchemaUpgrade.h"
#include "SingleInstance.h"
#include "SpillFiles.h"
#include "TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    cave::shell::blockTerminationSignals();
    // A second start ends at once, silently.
    cave::win::SingleInstance instance(QStringLiteral("Corkhaven2"));
    if (instance.alreadyExists())
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corkhaven"));
    cave::shell::endOnTerminationSignals();
    // No lock: a second start could not be told apart.
    if (!instance.owned()) {
        cave::shell::showLockRefused(instance);
        return 2;
    }
    // Pages a killed run of the program left in the cache folder.
    cave::core::removeStaleSpillFiles();
    if (!cave::shell::InitApp()) {
        cave::shell::releaseSharedDataModule();
        return 1;
    }
    cave::upgrade::setMessageSink(
        [](const QString& text) { cave::ui::plainMessageBox(text, cave::globals().applicationTitle, 0); });

    cave::shell::TF_Main window;
    // Plug-ins adopt this window as their application window.
    cave::plugin::setApplicationWindow(&window);
    window.show();
    const int code = cave::shell::runUntilClosed(window);
    cave::shell::releaseSharedDataModule();
    return code;
}
