/*
 * Both loads run one routine that clears the last saved grid, fills the globals and starts the
 * language, turning any std::exception into false. Only the plug-in load then shows message 16,
 * "RegistryAccessError".
 */
#include "StartupSettings.h"

#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MRVersion.h"
#include "Settings.h"

#include <exception>

namespace cave {

namespace {
bool loadCommon()
{
    Globals& g = globals();
    try {
        // Cleared first, so a failure before it is read again leaves it empty.
        g.lastSavedGrid.clear();
        g.skinName = settings::GetSkinName();
        g.productVersion = GetProductVersion();
        g.lastSavedGrid = settings::GetLastSavedGrid();
        InitLanguage();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

bool LoadStartupSettings()
{
    return loadCommon();
}

bool LoadPluginSettings()
{
    if (loadCommon())
        return true;
    ShowLangMessage(16, QStringLiteral("RegistryAccessError"));
    return false;
}

} // namespace cave
