// The wine-record launcher and the GotoRecord binding that lives for its call.
#include "PluginLaunch.h"

#include "DllCommon.h"
#include "PluginLaunchSupport.h"
#include "PluginLibrary.h"

#include <QFileInfo>

namespace cave::plugin {

namespace {

// Null outside a wine-record call, so WineRecordGoto answers false then.
GotoRecordFn s_gotoRecord = nullptr;

// Binds the library's GotoRecord for one call; a nested call restores the outer one.
class GotoRecordBinding {
  public:
    explicit GotoRecordBinding(GotoRecordFn entry) : m_previous(s_gotoRecord) { s_gotoRecord = entry; }
    ~GotoRecordBinding() { s_gotoRecord = m_previous; }
    GotoRecordBinding(const GotoRecordBinding&) = delete;
    GotoRecordBinding& operator=(const GotoRecordBinding&) = delete;

  private:
    GotoRecordFn m_previous;
};

const QString kWineRecordLibrary = QStringLiteral("winesheet.dll");

} // namespace

int OpenWineRecordDll(QWidget* owner, int mode, int wineKey)
{
    const QString path = formLibraryPath(kWineRecordLibrary);
    if (!QFileInfo::exists(path)) {
        reportMissingFormLibrary(libraryFileName(kWineRecordLibrary));
        return 0;
    }
    HostDisconnection disconnected;
    if (!disconnected.ok())
        return 0;
    try {
        const auto library = loadFormLibrary(path);
        // May bind null when the library exports no GotoRecord. Declared after the library, so it
        // is destroyed first and the bound pointer does not outlive the library's unloading.
        const GotoRecordBinding binding(library->resolve<GotoRecordFn>("GotoRecord"));
        DllParams block = commonFormBlock();
        block.add(QStringLiteral("_MODEOUVERTURE"), QString::number(mode));
        // Mode 1 sends no _CLE; every other mode sends wineKey.
        if (mode != 1)
            block.add(QStringLiteral("_CLE"), QString::number(wineKey));
        // No answer or a non-number answer gives 0, the same as a failure.
        return dllResultToInt(callOpenFormDll(*library, path, owner, block));
    } catch (const EDLLLoadError& e) {
        reportLaunchError(QString::fromStdString(e.what()), owner);
    } catch (const std::exception& e) {
        reportLoadException(QString::fromStdString(e.what()), owner);
    }
    return 0;
}

// Called by the host's window while the record is open; an exception from the plug-in becomes
// false instead of leaving this function.
bool WineRecordGoto(int wineKey)
{
    if (!s_gotoRecord)
        return false;
    try {
        return s_gotoRecord(wineKey);
    } catch (...) {
        return false;
    }
}

} // namespace cave::plugin
