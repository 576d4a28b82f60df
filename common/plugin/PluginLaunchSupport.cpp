/*
 * Gathers the steps the launchers share: a wait cursor and a connection guard scoped around a
 * call, the common parameter lines taken from globals(), loading a form library and calling its
 * OpenFormDLL through a writable buffer, and the message boxes for each failure. A form launcher
 * builds WaitCursor, then HostDisconnection, then loads and calls the library, so scope exit
 * unloads the library before the connection is reopened. DM_Objet is used as this module's data
 * module and may be null, in which case the guard does nothing.
 */
#include "PluginLaunchSupport.h"

#include "DM_Objet.h"
#include "DataError.h"
#include "DllCommon.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "PluginLibrary.h"

#include <QCursor>
#include <QGuiApplication>

namespace cave::plugin {

WaitCursor::WaitCursor()
{
    // Without a GUI application there is no cursor to override; m_active stays false and restore()
    // does nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_active = true;
    }
}

WaitCursor::~WaitCursor()
{
    restore();
}

// Calling it again does nothing, so an early restore() before a dialog followed by the
// destructor's call keeps the override stack balanced.
void WaitCursor::restore()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
    m_active = false;
}

HostDisconnection::HostDisconnection()
{
    if (!DM_Objet)
        return;
    // A refused commit is reported by the data module; work held by a guard is not.
    const bool guarded = DM_Objet->guarded();
    const Status closed = DM_Objet->DisconnectDatabase();
    m_ok = closed.ok();
    // Only a close that succeeded is undone by the destructor; after a refusal the connection was
    // not closed and is left alone.
    m_disconnected = m_ok;
    if (!m_ok && guarded)
        reportLaunchError(closed.error(), applicationWindow());
}

HostDisconnection::~HostDisconnection()
{
    if (!DM_Objet || !m_disconnected)
        return;
    // The destructor runs while a launcher returns or unwinds, so a failure to reconnect is shown
    // and any exception is swallowed, not thrown.
    try {
        if (const Status connected = DM_Objet->ConnectDatabase(); !connected)
            reportLaunchError(connected.error(), applicationWindow());
    } catch (...) {
    }
}

QString formLibraryPath(const QString& libraryName)
{
    return globals().applicationFolder + libraryFileName(libraryName);
}

void addDatabaseLines(DllParams& block)
{
    const Globals& g = globals();
    block.add(QStringLiteral("_DATABASE"), g.databasePath());
    block.add(QStringLiteral("_DLL"), g.engineLibraryPath());
    block.add(QStringLiteral("_USER"), g.databaseUser);
    block.add(QStringLiteral("_PASSWORD"), g.databasePassword);
    block.add(QStringLiteral("_CHEMIN_APP"), g.applicationFolder);
}

DllParams commonFormBlock()
{
    const Globals& g = globals();
    DllParams block;
    addDatabaseLines(block);
    block.add(QStringLiteral("_LANGUAGE_FILE"), g.languageFile);
    block.add(QStringLiteral("_CURRENT_SKINNAME"), g.skinName);
    return block;
}

// The loader's reason follows the path on a line of its own, so the message names both the file
// and why it did not load.
std::unique_ptr<PluginLibrary> loadFormLibrary(const QString& path)
{
    auto library = std::make_unique<PluginLibrary>(path);
    if (!library->isLoaded())
        throw EDLLLoadError(
            (QStringLiteral("Impossible de charger la DLL") + path + QLatin1Char('\n') + library->errorString())
                .toStdString());
    return library;
}

QString callOpenFormDll(const PluginLibrary& library, const QString& path, QWidget* owner, const DllParams& block)
{
    const auto entry = library.resolve<OpenFormDllFn>("OpenFormDLL");
    if (!entry)
        throw EDLLLoadError(
            (QStringLiteral("Impossible d'exécuter la fonction OpenFormDLL pour la DLL ") + path).toStdString());
    // A writable copy because the plug-in may overwrite the block in place with its answer; the
    // answer is read back from this buffer after the call.
    DllBlockBuffer buffer(block.toText());
    try {
        entry(applicationWindow(), owner, buffer.data());
    } catch (...) {
        reportLaunchError(QStringLiteral("Exception in OpenFormDLL of the DLL ") + path, owner);
        // The caller then returns this empty answer, not the launcher's "0".
        return {};
    }
    return GetDllResult(buffer.text());
}

} // namespace cave::plugin

namespace cave::plugin {

namespace {

constexpr unsigned kErrorBoxStyle = ui::mb::TopMost | ui::mb::SystemModal | ui::mb::IconError; // 0x41010
constexpr unsigned kWarningBoxStyle = ui::mb::TopMost | ui::mb::SystemModal | ui::mb::IconWarning;

} // namespace

void reportMissingFormLibrary(const QString& libraryName)
{
    ShowLangMessage(ui::mb::IconError, QStringLiteral("DatabaseFileNotFound"), {libraryName});
}

void reportMissingReportLibrary(const QString& path)
{
    ui::plainMessageBox(QStringLiteral("Report Engine DLL not found:") + path, QStringLiteral("Warning"),
                        kWarningBoxStyle, applicationWindow());
}

void reportLoadException(const QString& message, QWidget* owner)
{
    ui::plainMessageBox(QStringLiteral("LoadLibrary error:") + message, QStringLiteral("Error"), kErrorBoxStyle, owner);
}

void reportLaunchError(const QString& message, QWidget* owner)
{
    ui::plainMessageBox(message, globals().applicationTitle, ui::mb::IconError, owner);
}

} // namespace cave::plugin
