// How the main grid shows its wines: label thumbnails, score pictures, wine
// colours and bottle pictures, the drink indicator, the purchase and exit
// detail levels and the bold winery name.
#pragma once

#include "BottleImages.h"

#include <QVariant>

namespace cave::ui {
class DataGrid;
}

namespace cave::shell {

class MainWindowHost;
struct MainActions;
struct MainWindowState;

class DisplayModes {
  public:
    explicit DisplayModes(MainWindowHost& window);

    void A_Show_LabelExecute();
    void ApplyLabelLayout();
    void LoadLabelThumbnails();
    void LoadLabelThumbnailRow(int row);
    void LoadLabelThumbnail(const QVariant& key, const QString& path);

    void SetNotationMode(int mode);
    void A_ShowNotation_CompletedExecute();
    // Attaches the score drawing of the current notation mode, or detaches it.
    void attachScorePainter(bool attach);

    void setColourMode(int mode);
    void ApplyColourMode();
    void LoadBottleImages();
    void ClearBottleImages();
    const BottleImages& bottleImages() const { return m_bottles; }

    void A_Show_EntriesExecute();
    void A_Show_DrinkWineExecute();
    void A_ShowIndicBoireExecute();
    void applyDrinkIndicatorItems();
    void ApplyWineryStyle();
    // The check marks of the display actions from the window state.
    void syncActionStates();

  private:
    ui::DataGrid* grid() const;
    MainWindowState& state() const;
    const MainActions& actions() const;

    MainWindowHost& m_window;
    BottleImages m_bottles;
};

} // namespace cave::shell
