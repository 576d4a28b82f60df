// The language and skin menus of the main window.
#include "F_Main.h"

#include "Globals.h"
#include "Language.h"
#include "LanguageMenu.h"
#include "MainRibbon.h"
#include "QtTranslations.h"
#include "RadioMenu.h"
#include "Ribbon.h"
#include "Settings.h"
#include "SkinManager.h"

#include <QAction>
#include <QIcon>

namespace cave::shell {

namespace {
const QString kNoSkin = QStringLiteral("NONE");
}

void TF_Main::BuildLanguageMenu()
{
    // The menu is rebuilt from scratch. An entry is checked when its code equals the current
    // language code upper-cased.
    ui::RadioMenu* menu = m_ribbonParts->SubItemLangue;
    menu->clearEntries();
    const Globals& g = globals();
    for (const LanguageEntry& entry : languageEntries(g.applicationFolder, g.imagesFolder)) {
        const QIcon flag = entry.flagPath.isEmpty() ? QIcon() : QIcon(entry.flagPath);
        menu->addEntry(entry.caption, entry.code, flag, entry.code == g.languageCode.toUpper());
    }
    // Dropping the earlier connection first keeps repeated rebuilds from stacking handlers that
    // would apply a language twice.
    disconnect(menu, &ui::RadioMenu::entryTriggered, this, nullptr);
    connect(menu, &ui::RadioMenu::entryTriggered, this, [this](QAction* entry) { SelectLanguage(entry->text()); });
}

void TF_Main::SelectLanguage(const QString& caption)
{
    // The entry's caption is mapped back to a code; an unknown caption changes nothing.
    const QString code = languageCodeOfCaption(caption);
    if (code.isEmpty())
        return;
    // The setting is stored before InitLanguage and the rest, which run in this order, so the new
    // language is in place before captions and control texts are reloaded.
    settings::SetLanguage(code);
    InitLanguage();
    applyDisplayLocale();
    // Qt's own texts (the buttons of every box and dialog) speak it too.
    ui::useQtTranslations(languageCodeInUse());
    LocaliseCaptions();
    LoadControlLocalisation();
}

void TF_Main::BuildSkinMenu()
{
    ui::RadioMenu* menu = m_ribbonParts->dxBtnTheme;
    menu->clearEntries();
    const QString current = globals().skinName;
    // The no-skin action is added to the radio group but keeps its own handler, so the entry
    // handler below skips it.
    menu->addGroupAction(m_actions.A_StyleNone);
    m_actions.A_StyleNone->setChecked(current == kNoSkin);
    for (const ui::SkinEntry& entry : m_skins->scan())
        menu->addEntry(entry.caption(), entry.skinName, QIcon(), entry.skinName == current);
    disconnect(menu, &ui::RadioMenu::entryTriggered, this, nullptr);
    connect(menu, &ui::RadioMenu::entryTriggered, this, [this](QAction* entry) {
        if (entry != m_actions.A_StyleNone)
            SelectSkin(entry->text());
    });
}

void TF_Main::SelectSkin(const QString& caption)
{
    // The caption gets the skin manager's prefix to form the stored skin name.
    globals().skinName = QLatin1String(ui::SkinManager::kPrefix) + caption;
    ApplySkin();
}

void TF_Main::A_StyleNoneExecute()
{
    globals().skinName = kNoSkin;
    ApplySkin();
}

// An empty name only switches skinning off and saves nothing. "NONE" or a name the manager cannot
// find is saved, then switched off. Any other name is saved and applied, between the ribbon's
// beginUpdate and endUpdate.
void TF_Main::ApplySkin()
{
    const QString name = globals().skinName;
    if (name.isEmpty()) {
        m_skins->switchOff();
        return;
    }
    settings::SetSkinName(name);
    m_ribbon->beginUpdate();
    if (name == kNoSkin || !m_skins->find(name))
        m_skins->switchOff();
    else
        m_skins->apply(name);
    m_ribbon->endUpdate();
}

} // namespace cave::shell
