/*
 * Builds the main window's ribbon from the shared action catalogue: an application menu, then
 * three tabs whose groups hold large buttons, small buttons and drop-down buttons. Each drop-down
 * button pairs a placeholder action made here, named for lookup, with a menu of catalogue actions.
 * Tab, group, placeholder and submenu captions all start empty; localise fills them from the
 * language file and loadGlyphs gives the placeholders their pictures, so both must run after
 * construction. Two placeholders switch tabs rather than running a command, and the object must
 * outlive the widget that owns those connections.
 */
#include "MainRibbon.h"

#include "Language.h"
#include "MainActions.h"
#include "PictureLoader.h"
#include "RadioMenu.h"
#include "Ribbon.h"
#include "RibbonGroup.h"
#include "RibbonTab.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace cave::shell {

namespace {

// Makes a caption-less placeholder parented to `owner`, so Qt deletes it with the widget; localise
// sets its text and loadGlyphs its picture.
QAction* holder(QWidget* owner, const char* name)
{
    auto* a = new QAction(owner);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Same pattern for menus: parented to `owner`, named so it can be found by object name, titled
// later if at all.
QMenu* menu(QWidget* owner, const char* name)
{
    auto* m = new QMenu(owner);
    m->setObjectName(QLatin1String(name));
    return m;
}

// A section of a label menu: its title, then the two copy modes.
QAction* addSection(QMenu* m, QAction* all, QAction* one)
{
    // The returned title action is kept by the caller so localise can set the section heading
    // after the language file is read.
    QAction* title = m->addSection(QString());
    m->addAction(all);
    m->addAction(one);
    return title;
}

} // namespace

// Options, Help and Close go into the application menu and onto the settings tab as the same
// QAction objects, so their enabled and checked state and their captions are shared by both
// places.
MainRibbon::MainRibbon(ui::Ribbon& r, MainActions& a, QWidget* owner) : ribbon(r)
{
    applicationMenu = menu(owner, "ApplicationMenu");
    applicationMenu->addAction(a.A_Options);
    applicationMenu->addAction(a.A_Help);
    applicationMenu->addSeparator();
    applicationMenu->addAction(a.A_Close);
    ribbon.setApplicationMenu(applicationMenu);
    buildBottlesTab(a, owner);
    buildStatsTab(a, owner);
    buildParamsTab(a, owner);
    // Tabs are added in build order; the bottles tab is shown first whatever order they were added
    // in.
    ribbon.setCurrentTab(RibbonTabBottles);
}

void MainRibbon::buildBottlesTab(MainActions& a, QWidget* owner)
{
    // The tab and every group are created with empty captions; localise supplies them by the group
    // pointers stored here.
    ui::RibbonTab* tab = ribbon.addTab(RibbonTabBottles, QString());

    barWines = tab->addGroup(QStringLiteral("BarWines"), QString());
    barWines->addLargeButton(a.A_Nouveau);
    barWines->addLargeButton(a.A_OpenWine);
    barWines->addLargeButton(a.A_Consommer);
    barWines->addSmallButton(a.A_Stock);
    barWines->addSmallButton(a.A_StockOutBarCode);
    barWines->addSmallButton(a.A_MultiSelect);

    barRecords = tab->addGroup(QStringLiteral("BarRecords"), QString());
    // Pictures only: the captions show as hints.
    for (QAction* move : {a.A_FirstRec, a.A_PreviousRec, a.A_NextRec, a.A_LastRec})
        barRecords->addSmallButton(move)->setToolButtonStyle(Qt::ToolButtonIconOnly);

    barFilters = tab->addGroup(QStringLiteral("BarFilters"), QString());
    barFilters->addLargeButton(a.A_ShowAll);
    barFilters->addSmallButton(a.A_HideStockEmpty);
    barFilters->addSmallButton(a.A_Filter_Alert);
    barFilters->addSmallButton(a.A_Vins_Boire);
    barFilters->addSmallButton(a.A_PreOrderList);
    groupButton = holder(owner, "dxBtnGroupBy");
    groupMenu = menu(owner, "SubItemGroupBy");
    // Menu order is country, region, appellation, type, vintage, which differs from the
    // catalogue's member order where vintage comes before type.
    for (QAction* g : {a.A_Group_Country, a.A_Group_Region, a.A_Group_Appellation, a.A_Group_Type, a.A_Group_Annee})
        groupMenu->addAction(g);
    barFilters->addMenuButton(groupButton, groupMenu, false);
    showButton = holder(owner, "dxBtnShow");
    showMenu = menu(owner, "SubItemShow");
    showMenu->addAction(a.A_Show_Label);
    showMenu->addAction(a.A_Show_Entries);
    showMenu->addAction(a.A_Show_DrinkWine);
    showMenu->addAction(a.A_ShowIndicBoire);
    // A submenu of the Show menu, kept as a member so localise can title it; the "completed"
    // option sits after a separator, apart from the six display styles.
    notationMenu = showMenu->addMenu(QString());
    for (QAction* n : {a.A_ShowNotation_Stars, a.A_ShowNotation_Verre, a.A_ShowNotation_Heart, a.A_ShowNotation_Glass,
                       a.A_ShowNotation_BlueGrappe, a.A_ShowNotation_None})
        notationMenu->addAction(n);
    notationMenu->addSeparator();
    notationMenu->addAction(a.A_ShowNotation_Completed);
    // Second Show submenu, for the wine colour styles, also titled only in localise.
    colourMenu = showMenu->addMenu(QString());
    for (QAction* c : {a.A_ShowWineColor, a.A_ShowWineColoredCell, a.A_ShowWineColoredBottle, a.A_ShowWineColor_None})
        colourMenu->addAction(c);
    barFilters->addMenuButton(showButton, showMenu, false);

    barPairing = tab->addGroup(QStringLiteral("BarPairing"), QString());
    barPairing->addLargeButton(a.A_DrinkWith);
    barPairing->addLargeButton(a.A_FindWineDrinkWithFiend);
    barPairing->addSmallButton(a.A_EatWithWine);
    barPairing->addSmallButton(a.A_Maturite);
    gridButton = holder(owner, "dxBtnGrid");
    // The grid menu joins layout commands (save, load, reuse last) with exports and printing,
    // split by a separator.
    dxBtnGrid = menu(owner, "dxBtnGrid");
    for (QAction* g : {a.A_SaveGrid, a.A_LoadGrid, a.A_UseLastSavedGrid})
        dxBtnGrid->addAction(g);
    dxBtnGrid->addSeparator();
    for (QAction* g : {a.A_Export_Excel, a.A_Export_HTML, a.A_Export_XML, a.A_PrintCurrentGrid})
        dxBtnGrid->addAction(g);
    barPairing->addMenuButton(gridButton, dxBtnGrid, false);

    barTabs = tab->addGroup(QStringLiteral("BarTabs"), QString());
    statsButton = holder(owner, "dxBtnStats");
    settingsButton = holder(owner, "dxBtnParams");
    barTabs->addLargeButton(statsButton);
    barTabs->addLargeButton(settingsButton);
    // The connection is tied to `owner`, not to this object, while the lambda uses `this`; this
    // ribbon must therefore not be destroyed before `owner`.
    QObject::connect(statsButton, &QAction::triggered, owner, [this] { ribbon.setCurrentTab(RibbonTabStats); });
    QObject::connect(settingsButton, &QAction::triggered, owner, [this] { ribbon.setCurrentTab(RibbonTabParams); });
}

void MainRibbon::buildStatsTab(MainActions& a, QWidget* owner)
{
    // Second tab: statistics, reports and label printing.
    ui::RibbonTab* tab = ribbon.addTab(RibbonTabStats, QString());

    barStatistics = tab->addGroup(QStringLiteral("BarStatistics"), QString());
    barStatistics->addLargeButton(a.A_ShowSynthesis);
    barStatistics->addLargeButton(a.A_BarPie);
    barStatistics->addLargeButton(a.A_VintageCode);
    barStatistics->addLargeButton(a.A_VintageNotation);

    barReports = tab->addGroup(QStringLiteral("BarReports"), QString());
    barReports->addLargeButton(a.A_Print_CellarBook);
    barReports->addLargeButton(a.A_Print_Wine_List);
    barReports->addLargeButton(a.A_Print_Wine_App);
    inventoryButton = holder(owner, "dxBtnInventory");
    inventoryMenu = menu(owner, "SubItemInventory");
    inventoryMenu->addAction(a.A_Inventaire);
    inventoryMenu->addAction(a.A_InventaireDetail);
    barReports->addMenuButton(inventoryButton, inventoryMenu, false);
    toDrinkButton = holder(owner, "dxBtnToDrink");
    toDrinkMenu = menu(owner, "SubItemToDrink");
    toDrinkMenu->addAction(a.A_PrintWinesToDrink);
    toDrinkMenu->addAction(a.A_PrintApogee);
    barReports->addMenuButton(toDrinkButton, toDrinkMenu, false);
    logsButton = holder(owner, "dxBtnLogs");
    logsMenu = menu(owner, "SubItemLogs");
    logsMenu->addAction(a.A_EntryLog);
    logsMenu->addAction(a.A_DrinkLog);
    barReports->addMenuButton(logsButton, logsMenu, false);
    barReports->addSmallButton(a.A_Print_EmptyDrink);
    barReports->addSmallButton(a.A_Print_Address);
    barReports->addSmallButton(a.A_PrintPreOrderList);

    barLabels = tab->addGroup(QStringLiteral("BarLabels"), QString());
    neckLabelButton = holder(owner, "dxBtnNeckLabels");
    neckLabelMenu = menu(owner, "SubItemNeckLabels");
    // Index 0 covers the current record, 1 the selected records, 2 the whole cellar; localise
    // relies on this order, so index 1 gets the "AllSelectedRecordsInGrid" heading.
    neckSections[0] =
        addSection(neckLabelMenu, a.A_Print_Bottle_Label_All_Selected, a.A_Print_Bottle_Label_One_Selected);
    neckSections[1] =
        addSection(neckLabelMenu, a.A_Print_Bottle_Label_MultiSelected, a.A_Print_Bottle_Label_One_ForMultiSelected);
    neckSections[2] = addSection(neckLabelMenu, a.A_Print_Bottle_Label_All_ForAll, a.A_Print_Bottle_Label_One_ForAll);
    barLabels->addMenuButton(neckLabelButton, neckLabelMenu, true);
    labelButton = holder(owner, "dxBtnLabels");
    labelMenu = menu(owner, "SubItemLabels");
    // The plain label menu uses the same three-section layout and indexes as the neck-label menu
    // above.
    labelSections[0] = addSection(labelMenu, a.A_Print_Label_All_Selected, a.A_Print_Label_One_Selected);
    labelSections[1] = addSection(labelMenu, a.A_Print_Label_MultiSelected, a.A_Print_Label_One_ForMultiSelected);
    labelSections[2] = addSection(labelMenu, a.A_Print_Label_All_ForAll, a.A_Print_Label_One_ForAll);
    barLabels->addMenuButton(labelButton, labelMenu, true);
}

void MainRibbon::buildParamsTab(MainActions& a, QWidget* owner)
{
    ui::RibbonTab* tab = ribbon.addTab(RibbonTabParams, QString());

    barSettings = tab->addGroup(QStringLiteral("BarSettings"), QString());
    barSettings->addLargeButton(a.A_Options);
    languageButton = holder(owner, "dxBtnLanguage");
    // Language and theme use radio menus with no entries added here; the language title is set in
    // localise.
    SubItemLangue = new ui::RadioMenu(QString(), owner);
    SubItemLangue->setObjectName(QStringLiteral("SubItemLangue"));
    barSettings->addMenuButton(languageButton, SubItemLangue, true);
    themeButton = holder(owner, "dxBtnThemeButton");
    dxBtnTheme = new ui::RadioMenu(QString(), owner);
    dxBtnTheme->setObjectName(QStringLiteral("dxBtnTheme"));
    barSettings->addMenuButton(themeButton, dxBtnTheme, true);
    barSettings->addLargeButton(a.A_Help);
    barSettings->addLargeButton(a.A_Close);

    barLists = tab->addGroup(QStringLiteral("BarLists"), QString());
    barLists->addLargeButton(a.A_Producteurs);
    barLists->addLargeButton(a.A_Fournisseurs);
    listsButton = holder(owner, "dxBtnLists");
    listsMenu = menu(owner, "SubItemLists");
    // The reference lists (origins, types, awards and the rest) share one drop-down, while
    // producers and suppliers get their own large buttons.
    for (QAction* l : {a.A_Origins, a.A_Typelist, a.A_Awardlist, a.A_Ranklistements, a.A_LBottlesFormats, a.A_Grapelist,
                       a.A_Scorelist})
        listsMenu->addAction(l);
    barLists->addMenuButton(listsButton, listsMenu, true);

    barTools = tab->addGroup(QStringLiteral("BarTools"), QString());
    // Maintenance and database commands, all as small buttons in one group.
    barTools->addSmallButton(a.A_Recalc_Stock);
    barTools->addSmallButton(a.A_Auto_StarsAll);
    barTools->addSmallButton(a.A_CheckDB);
    barTools->addSmallButton(a.A_DeleteSamples);
    barTools->addSmallButton(a.A_SetDatabasePath);
    barTools->addSmallButton(a.A_OpenCellar);
    barTools->addSmallButton(a.A_ShowBDDName);
    barTools->addSmallButton(a.A_CheckUpdate);
    barTools->addSmallButton(a.A_GoForum);
}

void MainRibbon::localise()
{
    // Keys flagged for the main form are looked up in the "F_Main" section; the rest pass an empty
    // section to GetLangText.
    const QString main = QStringLiteral("F_Main");
    const auto text = [](const char* key, const QString& section = QString()) {
        return GetLangText(QLatin1String(key), section);
    };
    const QString manage = text("ManageAlcohols", main);
    // "ManageAlcohols" from the main section serves both as this tab's caption and as the wines
    // group caption below.
    ribbon.setTabCaption(RibbonTabBottles, manage);
    ribbon.setTabCaption(RibbonTabStats, text("TabsReportsAndCharts"));
    ribbon.setTabCaption(RibbonTabParams, text("GeneralSettings"));
    // Each group's caption key with a flag choosing the section: barRecords reads "GroupRecords"
    // from F_Main, while barLists reads "BtnLists" with no section, the same lookup as the lists
    // button.
    const struct {
        ui::RibbonGroup* group;
        const char* key;
        bool main;
    } groups[] = {{barWines, "ManageAlcohols", true},
                  {barRecords, "GroupRecords", true},
                  {barFilters, "GroupFilters", true},
                  {barPairing, "GroupPairing", true},
                  {barTabs, "GroupPages", true},
                  {barStatistics, "BarManagerStatistics", false},
                  {barReports, "GroupReports", true},
                  {barLabels, "GroupLabels", true},
                  {barSettings, "BarManagerSettings", false},
                  {barLists, "BtnLists", false},
                  {barTools, "Tools", false}};
    for (const auto& g : groups)
        g.group->setCaption(text(g.key, g.main ? main : QString()));
    // A null hint makes the tooltip repeat the caption; only the Show button has its own hint key,
    // "Show.Hint".
    const struct {
        QAction* button;
        const char* key;
        const char* hint;
    } buttons[] = {{statsButton, "BarManagerStatistics", nullptr},
                   {settingsButton, "BarManagerSettings", nullptr},
                   {groupButton, "GroupBy", nullptr},
                   {showButton, "Show", "Show.Hint"},
                   {gridButton, "Grid", nullptr},
                   {inventoryButton, "Inventory", nullptr},
                   {toDrinkButton, "ToDrink", nullptr},
                   {logsButton, "Logs", nullptr},
                   {neckLabelButton, "BtnBottleLabel", nullptr},
                   {labelButton, "BtnLabel", nullptr},
                   {languageButton, "Language", nullptr},
                   {themeButton, "DisplayTheme", nullptr},
                   {listsButton, "BtnLists", nullptr}};
    for (const auto& b : buttons) {
        const QString caption = text(b.key);
        // Text and icon text are set to the same caption, so the button shows one caption
        // whichever of the two the ribbon draws.
        b.button->setText(caption);
        b.button->setIconText(caption);
        b.button->setToolTip(b.hint ? text(b.hint) : caption);
    }
    notationMenu->setTitle(text("Notation"));
    colourMenu->setTitle(text("ShowAlcoholColor", main));
    SubItemLangue->setTitle(text("Language"));
    // One set of three headings serves both label menus, in the index order used when the sections
    // were built.
    const QString sections[] = {text("CurrentRecordInGrid", main), text("AllSelectedRecordsInGrid", main),
                                text("AllCellar", main)};
    // The bound 3 matches both section arrays and the headings array; changing the number of
    // sections means changing all four.
    for (int i = 0; i < 3; ++i) {
        neckSections[i]->setText(sections[i]);
        labelSections[i]->setText(sections[i]);
    }
}

// Only the placeholders made here are covered; the file name is appended straight to
// `imagesFolder`, so "images/" plus "grid32x32.bmp" gives "images/grid32x32.bmp", and the folder
// must end with a separator. Several buttons share one picture, such as the four print menus.
void MainRibbon::loadGlyphs(const QString& imagesFolder)
{
    const struct {
        QAction* action;
        const char* file;
    } glyphs[] = {
        {groupButton, "jumelles32x32.bmp"},
        {showButton, "jumelles32x32.bmp"},
        {gridButton, "grid32x32.bmp"},
        {statsButton, "charts32x32.bmp"},
        {settingsButton, "params32x32.bmp"},
        {inventoryButton, "print32x32.bmp"},
        {toDrinkButton, "print32x32.bmp"},
        {logsButton, "print32x32.bmp"},
        {neckLabelButton, "etiqgoulot32x32.bmp"},
        {labelButton, "print32x32.bmp"},
        {listsButton, "jumelles32x32.bmp"},
        {languageButton, "params32x32.bmp"},
        {themeButton, "theme32x32.bmp"},
    };
    for (const auto& g : glyphs)
        g.action->setIcon(ui::loadGlyph(imagesFolder + QLatin1String(g.file)));
}

} // namespace cave::shell
