// The program's main window: the ribbon above the wine grid. Creation, the
// first activation (integrity check, grid load, display settings), closing
// with the backup, the registered messages of plug-ins and side windows, the
// grid's display modes and the launch of plug-ins from the ribbon.
#pragma once

#include "BottleImages.h"
#include "DataError.h"
#include "MainActions.h"
#include "MainWindowState.h"

#include <QMainWindow>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;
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

class TF_Main : public QMainWindow {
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
    void ApplySkin();
    void LoadButtonGlyphs();
    void RunFirstStart();
    void RelinkLabelPictures();
    void LoadControlLocalisation();

    // --- grid
    Result<int> ReloadGrid(const QString& condition);
    Result<int> RefreshGrid();
    Result<int> BuildGridFilter();
    void LockGrid();
    void UnlockGrid();
    void ApplyDishFilter(int dishKey);
    void ApplyMaturityFilter(int maturityClass);
    QString SelectionWhere(bool allVisible);
    void A_FirstRecExecute();
    void A_PreviousRecExecute();
    void A_NextRecExecute();
    void A_LastRecExecute();
    void DBG_Vue_CaveMouseDown(const QPoint& point);
    void DBG_Vue_CaveDblClick();
    void A_MultiSelectExecute();
    void A_Show_EntriesExecute();
    void A_Show_DrinkWineExecute();
    void A_ShowIndicBoireExecute();
    void A_HideStockEmptyExecute();
    void A_Filter_AlertExecute();
    void A_PreOrderListExecute();
    void A_Vins_BoireExecute();
    void A_ShowAllExecute();
    void A_UseLastSavedGridExecute();
    void LoadCustomFieldCaptions();
    void ApplyWineryStyle();
    void SyncActionStates();

    // --- display modes
    void A_Show_LabelExecute();
    void ApplyLabelLayout();
    void LoadLabelThumbnails();
    void LoadLabelThumbnailRow(int row);
    void LoadLabelThumbnail(const QVariant& key, const QString& path);
    void SetNotationMode(int mode);
    void A_ShowNotation_StarsExecute() { SetNotationMode(0); }
    void A_ShowNotation_VerreExecute() { SetNotationMode(1); }
    void A_ShowNotation_HeartExecute() { SetNotationMode(2); }
    void A_ShowNotation_GlassExecute() { SetNotationMode(3); }
    void A_ShowNotation_BlueGrappeExecute() { SetNotationMode(4); }
    void A_ShowNotation_NoneExecute() { SetNotationMode(-1); }
    void A_ShowNotation_CompletedExecute();
    void ApplyColourMode();
    void A_ShowWineColorExecute() { setColourMode(0); }
    void A_ShowWineColoredCellExecute() { setColourMode(1); }
    void A_ShowWineColoredBottleExecute() { setColourMode(2); }
    void A_ShowWineColor_NoneExecute() { setColourMode(-1); }
    void LoadBottleImages();
    void ClearBottleImages();

    // --- commands
    void OpenWineRecord(int mode);
    void A_ConsommerExecute();
    void A_StockExecute();
    void A_EatWithWineExecute();
    void A_MaturiteExecute();
    void A_OptionsExecute();
    void A_ShowSynthesisExecute();
    void A_Print_Wine_ListExecute();
    void A_OpenCellarExecute();
    void OpenCellarFile(const QString& path);
    void A_ShowBDDNameExecute();
    void A_CheckUpdateExecute();
    void A_GoForumExecute();

    // --- side windows (their own module fills these in)
    void DBG_Vue_CaveFocusedRecordChanged();
    void OnPairingClosed();
    void OnFriendsClosed();
    void ClosePairingWindow();

    // --- maintenance
    void A_CheckDBExecute();
    void A_Recalc_StockExecute();
    void RecalcAllStocks(bool confirm);
    void A_Auto_StarsAllExecute();
    void AutoStarsAll();
    void A_DeleteSamplesExecute();
    void DeleteSampleData();
    void A_SetDatabasePathExecute();

    // --- access for the program's other parts and for tests
    const MainActions& actions() const { return m_actions; }
    const MainWindowState& state() const { return m_state; }
    ui::DataGrid* grid() const { return DBGrid; }
    ui::Ribbon* ribbon() const { return m_ribbon; }
    maindata::TDM_Main* dataModule() const { return m_dataModule.get(); }
    const BottleImages& bottleImages() const { return m_bottles; }
    QMenu* languageMenu() const;

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void FormDestroy();
    void RestorePosition();
    void SavePosition();
    void createGrid();
    void connectActions();
    void connectCommands();
    void connectLaunches();
    void disablePendingCommands();
    void bindGrid(bool bind);
    void setColourMode(int mode);
    void attachScorePainter(bool attach);
    void navigateRecord(void (TF_Main::*move)(), bool atEnd);
    void gotoFocusedRecord();
    void applyShowAll();
    void uncheckOtherFilters(QAction* keep);
    void applyDrinkIndicatorItems();
    void runFormPlugin(const QString& library);
    void runReport(const QString& library, const QString& where = QString(), const QString& freeText = QString());
    void printLabels(const QString& library, const QString& where, const QString& copies, bool needsRows = true);
    void runFilteringPlugin(const QString& library, bool MainWindowState::*applied);
    void restoreSavedGrid();
    void applyGridTexts();
    void localiseGridCaptions();
    void fitColumnsToCaptions();
    void enableSampleRemoval();
    void finishFirstActivation();
    void reportError(const QString& text);
    void refreshOrReport();
    void connectMaintenance();
    // Locks the grid and shows the wait window with a bar of `count` steps
    // while `work` runs; answers the key that was focused.
    QVariant runBulk(int count, const std::function<void(const std::function<void()>&)>& work);
    void restoreGridPosition(const QVariant& key);
    QList<std::pair<QAction*, QString>> groupActions() const;
    QVariant focusedWineKey() const;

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
    BottleImages m_bottles;
    QMetaObject::Connection m_focusedRowHandler;
    QPointer<QWidget> m_pairingWindow;
    QPointer<QWidget> m_friendsWindow;
    bool m_ribbonDrawsTitleBar = true;
    bool m_closed = false;
    int m_lockDepth = 0;
};

} // namespace cave::shell
