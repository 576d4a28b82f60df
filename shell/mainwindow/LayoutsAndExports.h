// Grid layouts (save, load, the recent list, the last one restored at
// start), the grid's exports and its printing, under the ribbon's grid menu.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;

namespace cave::printlocale {
class TLingwerkPrintSys3;
}
namespace cave::ui {
class GridExporter;
}

namespace cave::shell {

class MainWindowHost;

class LayoutsAndExports {
  public:
    static inline const QString kRecentFile = QStringLiteral("lastgrids.ini");

    // The recent layouts go to the end of `gridMenu`; `printLocale` (may be
    // null) is connected while the grid's print preview is up.
    LayoutsAndExports(MainWindowHost& window, QMenu& gridMenu, printlocale::TLingwerkPrintSys3* printLocale);

    void A_SaveGridExecute();
    void A_LoadGridExecute();
    void A_UseLastSavedGridExecute();
    void A_Export_ExcelExecute();
    void A_Export_HTMLExecute();
    void A_Export_XMLExecute();
    void A_PrintCurrentGridExecute();
    // First activation: the last saved layout when the user asked for it.
    void restoreSavedGrid();

    // What the dialogs lead to, once a file is chosen.
    void saveGridTo(const QString& path);
    void loadGridFrom(const QString& path);

    void PushRecentGrid(const QString& path);
    void BuildRecentGridMenu();
    // `storedPath`: the path as the recent list holds it.
    void OpenRecentGrid(const QString& storedPath);
    // The recent entries of the grid menu, newest first.
    const QList<QAction*>& recentActions() const { return m_recentActions; }

  private:
    QString recentFilePath() const;
    QString dialogFolder() const;
    // Writes the whole grid, every group and detail open, to the data folder and opens it.
    void exportGrid(const ui::GridExporter& exporter, const QString& fileName);

    MainWindowHost& m_window;
    QMenu& m_gridMenu;
    printlocale::TLingwerkPrintSys3* m_printLocale;
    QString m_dialogFile; // the open-layout dialog's file name
    QList<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
};

} // namespace cave::shell
