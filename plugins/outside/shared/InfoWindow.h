// A modal window of the outside plug-ins: a title, a text, an optional table
// and a Close button.
#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

namespace cave::outside {

class InfoWindow : public QDialog {
    Q_OBJECT
  public:
    InfoWindow(QWidget* parent, const QString& title, const QString& text);

    // The table below the text, created on first use.
    QTableWidget* table();
    // Fills the table: one header per column, rows of texts.
    void setRows(const QStringList& headers, const QList<QStringList>& rows);

  private:
    QLabel* m_text;
    QTableWidget* m_table = nullptr;
};

} // namespace cave::outside
