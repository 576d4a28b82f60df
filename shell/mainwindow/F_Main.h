// The program's main window: the ribbon above the wine grid. It owns the
// frame (creation, first activation, closing with the backup, registered
// messages, captions, language and skin menus) and the grid's loading and
// navigation; each feature of the ribbon is a class of its own that the
// window creates and wires through the action catalogue (MainActions), and
// that sees the window only through MainWindowHost.
#pragma once

#include "DataError.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MainWindowState.h"

#include <QMainWindow>

#include <memory>

class QMenu;

namespace cave::maindata {
class TDM_Main;
}
namespace cave::memdata {
class MemDataModel;
}
namespace cave::printlocale {
class TLingwerkPrintSys3;
}
namespace cave::ui {
class DataGrid;
class Ribbon;
class SkinManager;
} // namespace cave::ui
namespace cave::win {
class CaveMessageEvent;
}

namespace cave::shell {

struct MainRibbon;
class DisplayModes;
class GridFilters;
class LabelPrinting;
class LayoutsAndExports;
class MaintenanceCommands;
class PluginCommands;
class SideWindows;

class TF_Main : public QMainWindow, public MainWindowHost {
    Q_OBJECT
  public:
    TF_Main();
    ~TF_Main() override;

    // --- frame
    void FormActivate();
    void FormClose();
    void DefaultHandler(const win::CaveMessageEvent& message);
    void A_CloseExecute();
    void A_HelpExecute();
    void dxBarLargeButton4Click();
    void BarBtnSaveGridClick() {}
    void LocaliseCaptions();
    void BuildLanguageMenu();
    void SelectLanguage(const QString& caption);
    void BuildSkinMenu();
    void SelectSkin(const QString& caption);
    void A_StyleNoneExecute();
    void ApplySkin();
    void LoadButtonGlyphs();
    void RunFirstStart();
    void RelinkLabelPictures();
    void LoadControlLocalisation();

    // --- grid
    Result<int> ReloadGrid(const QString& condition) override;
    Result<int> RefreshGrid();
    Result<int> BuildGridFilter() override;
    // RefreshGrid with a failure shown to the user.
    void refreshOrReport() override;
    void LockGrid() override;
    void UnlockGrid() override;
    void A_FirstRecExecute();
    void A_PreviousRecExecute();
    void A_NextRecExecute();
    void A_LastRecExecute();
    void DBG_Vue_CaveMouseDown(const QPoint& point);
    void DBG_Vue_CaveDblClick();
    // A double click on a wine or Enter on its row.
    void openFocusedWine();
    void A_MultiSelectExecute();
    void LoadCustomFieldCaptions() override;
    void SyncActionStates() override;
    void reportError(const QString& text) override;

    // --- the features
    GridFilters& filters() const { return *m_filters; }
    DisplayModes& display() const { return *m_display; }
    LabelPrinting& labels() const { return *m_labels; }
    MaintenanceCommands& maintenance() const { return *m_maintenance; }
    LayoutsAndExports& layouts() const { return *m_layouts; }
    SideWindows& sideWindows() const { return *m_sideWindows; }
    PluginCommands& commands() const { return *m_commands; }

    // --- access for the features and for tests
    QWidget* widget() override { return this; }
    const MainActions& actions() const override { return m_actions; }
    const MainWindowState& state() const { return m_state; }
    MainWindowState& state() override { return m_state; }
    ui::DataGrid* grid() const override { return DBGrid; }
    ui::Ribbon* ribbon() const { return m_ribbon; }
    maindata::TDM_Main* dataModule() const override { return m_dataModule.get(); }
    QMenu* languageMenu() const;
    QMenu* gridMenu() const;
    printlocale::TLingwerkPrintSys3* printLocale() const { return m_printLocale; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    Result<int> loadGrid(const QString& condition);
    void FormCreate();
    void FormDestroy();
    void createGrid();
    void connectActions();
    void bindGrid(bool bind);
    void navigateRecord(void (TF_Main::*move)(), bool atEnd);
    void gotoFocusedRecord();
    void applyGridTexts();
    void localiseGridCaptions();
    void fitColumnsToCaptions();
    void finishFirstActivation();

    MainWindowState m_state;
    MainActions m_actions;
    std::unique_ptr<MainRibbon> m_ribbonParts;
    std::unique_ptr<ui::SkinManager> m_skins;
    ui::Ribbon* m_ribbon = nullptr;
    ui::DataGrid* DBGrid = nullptr;
    std::unique_ptr<maindata::TDM_Main> m_dataModule;
    memdata::MemDataModel* m_cellarModel = nullptr;
    memdata::MemDataModel* m_entriesModel = nullptr;
    memdata::MemDataModel* m_exitsModel = nullptr;
    printlocale::TLingwerkPrintSys3* m_printLocale = nullptr;
    std::unique_ptr<GridFilters> m_filters;
    std::unique_ptr<DisplayModes> m_display;
    std::unique_ptr<LabelPrinting> m_labels;
    std::unique_ptr<MaintenanceCommands> m_maintenance;
    std::unique_ptr<LayoutsAndExports> m_layouts;
    std::unique_ptr<SideWindows> m_sideWindows;
    std::unique_ptr<PluginCommands> m_commands;
    bool m_ribbonDrawsTitleBar = true;
    bool m_closed = false;
    int m_lockDepth = 0;
    // A reload asked while one reads (its events turn meanwhile) runs after it.
    bool m_reloading = false;
    bool m_reloadAgain = false;
};

} // namespace cave::shell
