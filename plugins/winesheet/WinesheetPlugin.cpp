// The wine record library: OpenFormDLL shows one wine in an open mode and
// answers its key when anything was written; GotoRecord shows another wine
// while the sheet is open. No exception leaves either entry.
#include "DM_Objet.h"
#include "DM_Winesheet.h"
#include "DllCommon.h"
#include "Globals.h"
#include "Language.h"
#include "TF_Vin.h"

using namespace cave;

namespace {

winesheet::TF_Vin* s_sheet = nullptr;

// The sheet for GotoRecord for the length of one call.
class OpenSheet {
  public:
    explicit OpenSheet(winesheet::TF_Vin* sheet) { s_sheet = sheet; }
    ~OpenSheet() { s_sheet = nullptr; }
    OpenSheet(const OpenSheet&) = delete;
    OpenSheet& operator=(const OpenSheet&) = delete;
};

// "_CLE" absent gives 0; present, it is read as "_MODEOUVERTURE" is: a
// value that is no number, an empty one included, refuses the call.
int wineKeyOf(const DllParams& params)
{
    const QString name = QStringLiteral("_CLE");
    if (params.contains(name) && params.value(name).isEmpty())
        throw DllParamError("'' is not a valid integer value");
    return params.intValue(name, 0);
}

std::optional<QString> runWineRecord(const plugin::FormPluginCall& call)
{
    // The reports the sheet starts speak the language of its texts.
    globals().languageCode = LanguageFileCode(languageFilePath());
    winesheet::WineRecordState state;
    state.owner = call.ownerWindow;
    state.openMode = globals().openMode;
    state.wineKey = wineKeyOf(call.params);
    winesheet::TDM_Winesheet data(*DM_Objet);
    data.onWritten = [&state, &data] { state.noteWritten(data.wineKey()); };
    {
        winesheet::TF_Vin sheet(data, state, call.ownerWindow);
        const OpenSheet open(&sheet);
        sheet.exec();
    }
    if (const int key = state.answerKey(); key > 0)
        return QString::number(key);
    return std::nullopt;
}

} // namespace

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block, runWineRecord);
}

CAVE_PLUGIN_ENTRY bool GotoRecord(int32_t wineKey)
{
    return plugin::runGuarded([wineKey] {
        if (!s_sheet)
            return false;
        s_sheet->gotoRecord(wineKey);
        return true;
    });
}
