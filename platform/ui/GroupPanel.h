// The band above the grid that shows the grouping: one button per grouped
// column, outermost first; clicking a button removes that grouping.
#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace cave::ui {

class GroupPanel : public QWidget {
    Q_OBJECT
  public:
    explicit GroupPanel(QWidget* parent = nullptr);

    void setHint(const QString& hint);
    // Pairs of column id and caption, outermost first.
    void setGroups(const QList<QPair<QString, QString>>& groups);

  signals:
    void removeRequested(const QString& columnId);

  private:
    QHBoxLayout* m_layout;
    QLabel* m_hint;
    QList<QWidget*> m_buttons;
};

} // namespace cave::ui
