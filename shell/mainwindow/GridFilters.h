// Which wines the main grid shows: the filter actions of the ribbon, the
// special filters set by plug-ins and side windows (dish, maturity class,
// friend),
// "show all", the grouping actions, and the condition reports receive for
// the wines on screen.
#pragma once

#include <QList>
#include <QString>

#include <utility>

class QAction;

namespace cave::shell {

class MainWindowHost;

class GridFilters {
  public:
    explicit GridFilters(MainWindowHost& window);

    // The condition of the filter actions (BuildGridFilter loads with it).
    QString condition() const;

    void A_HideStockEmptyExecute();
    void A_Filter_AlertExecute();
    void A_PreOrderListExecute();
    void A_Vins_BoireExecute();
    void A_ShowAllExecute();
    // A grouping action: its column grouped outermost, or ungrouped.
    void groupBy(QAction* action);
    // Show all: the grid's own filter and grouping go, and so do the filter actions.
    void applyShowAll();

    void ApplyDishFilter(int dishKey);
    void ApplyMaturityFilter(int maturityClass);
    void ApplyFriendFilter(int friendKey);
    // The grid's own filter goes; the filter actions decide again.
    void ClearGridFilter();
    QString SelectionWhere(bool allVisible);

    // The grid's grouping or own filter changed.
    void DBG_Vue_CaveDataControllerGroupingChanged();
    void DBG_Vue_CaveDataControllerFilterChanged();

  private:
    void uncheckOtherFilters(QAction* keep);
    // Puts `first` after `second` when both are grouped and it stands before.
    void swapWhenBefore(const QString& first, const QString& second);
    // The grouping actions and the columns they group by.
    QList<std::pair<QAction*, QString>> groupActions() const;

    MainWindowHost& m_window;
};

} // namespace cave::shell
