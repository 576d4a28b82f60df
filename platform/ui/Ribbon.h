// The ribbon above a window: an application button with its menu, a row of
// tabs, and the page of the current tab with its groups of buttons.
#pragma once

#include <QWidget>

class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace cave::ui {

class RibbonTab;

class Ribbon : public QWidget {
    Q_OBJECT
  public:
    explicit Ribbon(QWidget* parent = nullptr);

    RibbonTab* addTab(const QString& name, const QString& caption);
    RibbonTab* tab(const QString& name) const;
    QStringList tabNames() const;
    void setTabCaption(const QString& name, const QString& caption);
    QString tabCaption(const QString& name) const;
    void setCurrentTab(const QString& name);
    QString currentTab() const;

    QToolButton* applicationButton() const { return m_appButton; }
    void setApplicationMenu(QMenu* menu);

    // Caption and picture changes between these repaint once.
    void beginUpdate();
    void endUpdate();

  signals:
    void currentTabChanged(const QString& name);

  private:
    int tabIndex(const QString& name) const;

    QToolButton* m_appButton;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    int m_updates = 0;
};

} // namespace cave::ui
