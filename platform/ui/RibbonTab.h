// One page of the ribbon: its groups side by side. When the page is
// narrower than its groups, the rightmost groups collapse to one drop-down
// button each (those of the main commands last), so every command stays
// reachable without scrolling.
#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace cave::ui {

class RibbonGroup;

class RibbonTab : public QScrollArea {
    Q_OBJECT
  public:
    RibbonTab(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString name() const { return objectName(); }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    RibbonGroup* addGroup(const QString& name, const QString& caption);
    RibbonGroup* group(const QString& name) const;
    QList<RibbonGroup*> groups() const;

    // Collapses as few of the rightmost groups as the width asks for, the
    // groups folded last after all others.
    void fitGroups();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_content;
    QHBoxLayout* m_row;
    QString m_caption;
    bool m_fitPending = false;
};

} // namespace cave::ui
