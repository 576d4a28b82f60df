// The footer under the grid: each column's summary text, aligned with the
// header sections of the view above it.
#pragma once

#include <QWidget>

#include <functional>

class QTreeView;

namespace cave::ui {

class FooterBar : public QWidget {
    Q_OBJECT
  public:
    using TextOf = std::function<QString(int logical)>;
    using AlignmentOf = std::function<Qt::Alignment(int logical)>;

    FooterBar(QTreeView* view, TextOf text, AlignmentOf alignment, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QString text(int logical) const { return m_text(logical); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTreeView* m_view;
    TextOf m_text;
    AlignmentOf m_alignment;
};

} // namespace cave::ui
