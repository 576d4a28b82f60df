// Pieces shared by the launchers of PluginLaunch.h; not for other callers.
#pragma once

#include "DllParams.h"

#include <QString>

#include <memory>

class QWidget;

namespace cave::plugin {

class PluginLibrary;

// The hourglass for a launcher's preparations; restore() before any dialog.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore();

  private:
    bool m_active = false;
};

// Closes this module's database connection for a plug-in call and opens it
// again when the scope ends, also after a failure. When the connection cannot
// close (its open work cannot be committed) the refusal is reported, ok() is
// false and the plug-in must not run: it would work beside uncommitted work.
class HostDisconnection {
  public:
    HostDisconnection();
    ~HostDisconnection();
    HostDisconnection(const HostDisconnection&) = delete;
    HostDisconnection& operator=(const HostDisconnection&) = delete;

    bool ok() const { return m_ok; }

  private:
    bool m_ok = true;
    bool m_disconnected = false;
};

// application folder + file of the library name ("stock.dll" -> "stock.so").
QString formLibraryPath(const QString& libraryName);

// "_DATABASE", "_DLL", "_USER", "_PASSWORD", "_CHEMIN_APP": the first lines of every block.
void addDatabaseLines(DllParams& block);
// The common lines of a form-plug-in call ("_DATABASE" to "_CURRENT_SKINNAME").
DllParams commonFormBlock();

// Loads a form library; EDLLLoadError when it does not load.
std::unique_ptr<PluginLibrary> loadFormLibrary(const QString& path);

// Calls the library's OpenFormDLL with the block and returns the answer
// ("_RESULT" value, empty when none). EDLLLoadError when the entry is missing.
// An exception leaking out of the plug-in is reported and gives no answer.
QString callOpenFormDll(const PluginLibrary& library, const QString& path, QWidget* owner, const DllParams& block);

// Messages of the launchers.
void reportMissingFormLibrary(const QString& libraryName);
void reportMissingReportLibrary(const QString& path);
void reportLoadException(const QString& message, QWidget* owner);
void reportLaunchError(const QString& message, QWidget* owner);

} // namespace cave::plugin
