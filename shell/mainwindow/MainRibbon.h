// The main window's ribbon: three tabs of groups holding the window's
// actions, and the drop-down menus of the buttons that open one.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace cave::ui {
class RadioMenu;
class Ribbon;
class RibbonGroup;
} // namespace cave::ui

namespace cave::shell {

struct MainActions;

struct MainRibbon {
    static inline const QString RibbonTabBottles = QStringLiteral("RibbonTabBottles");
    static inline const QString RibbonTabStats = QStringLiteral("RibbonTabStats");
    static inline const QString RibbonTabParams = QStringLiteral("RibbonTabParams");

    MainRibbon(ui::Ribbon& ribbon, MainActions& actions, QWidget* owner);

    // Pictures of the menu buttons, from the images folder.
    void loadGlyphs(const QString& imagesFolder);
    // Captions of the tabs, groups, menus and menu buttons from the language file.
    void localise();

    ui::Ribbon& ribbon;

    // Groups (toolbars)
    ui::RibbonGroup* barWines = nullptr;
    ui::RibbonGroup* barRecords = nullptr;
    ui::RibbonGroup* barFilters = nullptr;
    ui::RibbonGroup* barPairing = nullptr;
    ui::RibbonGroup* barTabs = nullptr;
    ui::RibbonGroup* barStatistics = nullptr;
    ui::RibbonGroup* barReports = nullptr;
    ui::RibbonGroup* barLabels = nullptr;
    ui::RibbonGroup* barSettings = nullptr;
    ui::RibbonGroup* barLists = nullptr;
    ui::RibbonGroup* barTools = nullptr;

    // Menus, each with the action that captions its button
    ui::RadioMenu* SubItemLangue = nullptr;
    QAction* languageButton = nullptr;
    ui::RadioMenu* dxBtnTheme = nullptr;
    QAction* themeButton = nullptr;
    QMenu* dxBtnGrid = nullptr;
    QAction* gridButton = nullptr;
    QMenu* showMenu = nullptr;
    QAction* showButton = nullptr;
    QMenu* groupMenu = nullptr;
    QAction* groupButton = nullptr;
    QMenu* notationMenu = nullptr;
    QMenu* colourMenu = nullptr;
    QMenu* inventoryMenu = nullptr;
    QAction* inventoryButton = nullptr;
    QMenu* toDrinkMenu = nullptr;
    QAction* toDrinkButton = nullptr;
    QMenu* logsMenu = nullptr;
    QAction* logsButton = nullptr;
    QMenu* neckLabelMenu = nullptr;
    QAction* neckLabelButton = nullptr;
    QMenu* labelMenu = nullptr;
    QAction* labelButton = nullptr;
    QMenu* listsMenu = nullptr;
    QAction* listsButton = nullptr;
    QMenu* applicationMenu = nullptr;
    // Section titles of the label menus: focused wine, selected wines, whole cellar
    QAction* neckSections[3] = {};
    QAction* labelSections[3] = {};
    // Large buttons that bring the other tabs forward
    QAction* statsButton = nullptr;
    QAction* settingsButton = nullptr;

  private:
    void buildBottlesTab(MainActions& a, QWidget* owner);
    void buildStatsTab(MainActions& a, QWidget* owner);
    void buildParamsTab(MainActions& a, QWidget* owner);
};

} // namespace cave::shell
