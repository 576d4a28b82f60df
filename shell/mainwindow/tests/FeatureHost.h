// A window of the test's own for one feature of the main window, with no
// TF_Main: a real wine grid over the cellar of the sandbox database, the
// actions and the state, and a record of what the feature asked of it.
#pragma once

#include "CaveMessages.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MainWindowState.h"
#include "TDM_Main.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace cave::memdata {
class MemDataModel;
}

namespace cave::shell::test {

class FeatureHost : public MainWindowHost {
  public:
    FeatureHost();
    ~FeatureHost() override;

    QWidget* widget() override { return &m_widget; }
    ui::DataGrid* grid() const override { return m_grid; }
    MainWindowState& state() override { return m_state; }
    const MainActions& actions() const override { return m_actions; }
    maindata::TDM_Main* dataModule() const override { return &m_data; }
    Result<int> ReloadGrid(const QString& condition) override;
    Result<int> BuildGridFilter() override;
    void refreshOrReport() override;
    void LockGrid() override;
    void UnlockGrid() override;
    void reportError(const QString& text) override { errors << text; }
    void SyncActionStates() override { ++syncs; }
    void LoadCustomFieldCaptions() override { ++captionLoads; }

    // The condition BuildGridFilter loads with (the window asks its filters).
    std::function<QString()> condition = [] { return QString(); };

    // What the feature asked for.
    int refreshes = 0;
    int syncs = 0;
    int captionLoads = 0;
    int locks = 0;
    int lockDepth = 0;
    QStringList errors;
    // Registered messages sent or posted to the window, in order.
    QList<win::CaveMessage> messages;
    // The lock depth each time a plug-in's dialog was open over the window.
    QList<int> lockDepthDuringCalls;

  private:
    class Widget : public QWidget {
      public:
        explicit Widget(FeatureHost& host) : m_host(host) {}

      protected:
        bool event(QEvent* event) override;

      private:
        FeatureHost& m_host;
    };

    Widget m_widget{*this};
    ui::DataGrid* m_grid;
    MainWindowState m_state;
    MainActions m_actions;
    mutable maindata::TDM_Main m_data;
    memdata::MemDataModel* m_cellarModel;
};

} // namespace cave::shell::test
