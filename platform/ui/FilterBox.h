// The band under the grid that shows the active filter and clears it.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace cave::ui {

class FilterBox : public QWidget {
    Q_OBJECT
  public:
    explicit FilterBox(QWidget* parent = nullptr);

    void setFilterDescription(const QString& text);
    QString filterDescription() const;
    void setClearText(const QString& text);

  signals:
    void clearRequested();

  private:
    QLabel* m_text;
    QToolButton* m_clear;
};

} // namespace cave::ui
