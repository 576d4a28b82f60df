/*
 * A modal dialog that shows a wrapped text above a Close button. A table is placed between them
 * only when table() or setRows() first asks for it. Closing rejects the dialog.
 */
#include "InfoWindow.h"

#include "OutsideText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cave::outside {

InfoWindow::InfoWindow(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent), m_text(new QLabel(text, this))
{
    setWindowTitle(title);
    m_text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    buttons->button(QDialogButtonBox::Close)->setText(commonText(QStringLiteral("Close"), QStringLiteral("Close")));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

QTableWidget* InfoWindow::table()
{
    // The table is created lazily. The first call inserts it at layout index 1, between the text
    // and the buttons, with stretch 1, and enlarges the window to 720 by 480.
    if (!m_table) {
        m_table = new QTableWidget(this);
        m_table->setObjectName(QStringLiteral("table"));
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->verticalHeader()->hide();
        // The cast holds because the constructor gave this dialog a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_table, 1);
        resize(720, 480);
    }
    return m_table;
}

void InfoWindow::setRows(const QStringList& headers, const QList<QStringList>& rows)
{
    QTableWidget* t = table();
    t->setColumnCount(static_cast<int>(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Cells past the header count are dropped. Rows shorter than the headers leave their last
        // cells empty.
        for (int c = 0; c < rows[r].size() && c < headers.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
    t->resizeColumnsToContents();
}

} // namespace cave::outside
