// What the main window's features use of the window: its grid, state and
// actions, the grid's reload and lock, where errors go and what their dialogs
// hang on. TF_Main implements it; each feature holds only this, so that it
// builds and is tested over any window that provides a real grid.
#pragma once

#include "Result.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace cave::maindata {
class TDM_Main;
}
namespace cave::ui {
class DataGrid;
}

namespace cave::shell {

struct MainActions;
struct MainWindowState;

class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;

    // The window itself: parent of the features' dialogs and side windows,
    // receiver of the messages they post.
    virtual QWidget* widget() = 0;
    virtual ui::DataGrid* grid() const = 0;
    virtual MainWindowState& state() = 0;
    virtual const MainActions& actions() const = 0;
    // The cellar's tables; null once the window is closed.
    virtual maindata::TDM_Main* dataModule() const = 0;

    // Loads the grid with `condition`, keeping the focused wine when shown.
    virtual Result<int> ReloadGrid(const QString& condition) = 0;
    // Loads the grid with the condition of the filter actions.
    virtual Result<int> BuildGridFilter() = 0;
    // The grid reloaded as the actions say, a failure shown to the user.
    virtual void refreshOrReport() = 0;
    // Nested: the grid draws again at the last UnlockGrid.
    virtual void LockGrid() = 0;
    virtual void UnlockGrid() = 0;
    virtual void reportError(const QString& text) = 0;
    // The check marks of the actions from the state; the grid's filter row,
    // grouping and layout stay as they are.
    virtual void SyncActionStates() = 0;
    // The captions of the user's own columns, from the database.
    virtual void LoadCustomFieldCaptions() = 0;

    // The key of the focused data row; null when no data row is focused.
    QVariant focusedWineKey() const;

  protected:
    MainWindowHost() = default;
    MainWindowHost(const MainWindowHost&) = default;
    MainWindowHost& operator=(const MainWindowHost&) = default;
};

} // namespace cave::shell
