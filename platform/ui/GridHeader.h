// Column header of the grid with the filter row below the captions: one
// edit per column, aligned with its section.
#pragma once

#include <QHeaderView>
#include <QVector>

class QLineEdit;

namespace cave::ui {

class GridHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit GridHeader(QWidget* parent = nullptr);

    void setFilterRowVisible(bool on);
    bool isFilterRowVisible() const { return m_filterRow; }
    void setFilterHint(const QString& hint);
    void setFilterText(int logical, const QString& text);
    QString filterText(int logical) const;
    void clearFilterTexts();
    QLineEdit* filterEditor(int logical) const;
    // Why a column's filter lets no row through, shown on its cell; empty: nothing to say.
    void setFilterRefusal(int logical, const QString& reason);

    QSize sizeHint() const override;

  signals:
    void filterEdited(int logical, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
    void updateGeometries() override;

  private:
    int filterHeight() const;
    void syncEditors();
    void placeEditors();
    void updateHint();

    QVector<QLineEdit*> m_editors;
    QString m_hint;
    bool m_filterRow = false;
};

} // namespace cave::ui
