// The tabs that show tables of the wine's children: purchases, exits with
// the friends who shared them, and the dishes that suit its appellation.
#pragma once

#include <QStringList>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QTableView;

namespace cave::memdata {
class MemData;
}

namespace cave::winesheet {

class TDM_Winesheet;

// A read-only table over an in-memory table, showing `columns` under their captions.
QTableView* childTable(QWidget* parent, const char* name, memdata::MemData* table,
                       const QList<QPair<const char*, QString>>& columns);

// A tab of rows the user acts on: a command bar above its table, the same
// commands in the table's context menu, and the Delete key for `remove`.
class CommandTab : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    void setCommands(const QList<QAction*>& commands, QAction* remove);
    QTableView* table = nullptr;

  protected:
    QHBoxLayout* m_bar = nullptr;
};

class PurchasesTab : public CommandTab {
    Q_OBJECT
  public:
    PurchasesTab(TDM_Winesheet& data, QWidget* parent = nullptr);
};

class ExitsTab : public CommandTab {
    Q_OBJECT
  public:
    ExitsTab(TDM_Winesheet& data, QWidget* parent = nullptr);
    QTableView* friends = nullptr;
};

class PairingsTab : public QWidget {
    Q_OBJECT
  public:
    PairingsTab(TDM_Winesheet& data, QWidget* parent = nullptr);
};

} // namespace cave::winesheet
