/*
 * Fills a combo box whose popup is a four-column table of suppliers sorted by full name, with each
 * row's first cell holding the supplier key under Qt::UserRole. setSuppliers rebuilds every row
 * but keeps the choice: it reads supplierKey before emptying the model and restores it with
 * setSupplierKey afterwards. Index -1 means no supplier. It is reached through a null key, a key
 * that is no longer listed, or the Delete key.
 */
#include "SupplierCombo.h"

#include "Language.h"
#include "NameCollation.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace cave::stockin {

// The model starts with no rows and four columns, one per header label. It is parented to the
// combo, so it is deleted with it.
SupplierCombo::SupplierCombo(QWidget* parent) : QComboBox(parent), m_model(new QStandardItemModel(0, 4, this))
{
    m_model->setHorizontalHeaderLabels({GetLangText(QStringLiteral("FullName")), GetLangText(QStringLiteral("Company")),
                                        GetLangText(QStringLiteral("LastName")),
                                        GetLangText(QStringLiteral("FirstName"))});
    auto* list = new QTableView(this);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->horizontalHeader()->setDefaultSectionSize(100);
    setModel(m_model);
    setView(list);
    setMaxVisibleItems(20);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed combo's width follows 24 characters rather than the longest full name; the popup
    // gets its own width in setSuppliers.
    setMinimumContentsLength(24);
}

void SupplierCombo::setSuppliers(const QList<Supplier>& suppliers)
{
    // Read before the rows are cleared: emptying the model drops the current index to -1 and the
    // key would be lost.
    const QVariant chosen = supplierKey();
    QList<Supplier> sorted = suppliers;
    sortByName(sorted, [](const Supplier& s) { return s.fullName; });
    m_model->setRowCount(0);
    for (const Supplier& s : std::as_const(sorted)) {
        QList<QStandardItem*> cells;
        for (const QString& text : {s.fullName, s.company, s.lastName, s.firstName})
            cells << new QStandardItem(text);
        // The key sits on column 0, the column the combo's itemData and findData read.
        cells.first()->setData(s.key, Qt::UserRole);
        m_model->appendRow(cells);
    }
    // Every column as wide as its longest text, the list as wide as its columns.
    auto* list = static_cast<QTableView*>(view());
    list->resizeColumnsToContents();
    // The popup is as wide as its columns plus scroll bar and frames. For example, columns
    // totalling 400 px, a 17 px scroll bar and a 1 px frame give 400 + 17 + 2 = 419.
    list->setMinimumWidth(list->horizontalHeader()->length() + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth());
    setSupplierKey(chosen);
}

QVariant SupplierCombo::supplierKey() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex(), Qt::UserRole);
}

void SupplierCombo::setSupplierKey(const QVariant& key)
{
    // findData compares against an int; a key not present gives -1, so nothing is chosen.
    setCurrentIndex(key.isNull() ? -1 : findData(key.toInt(), Qt::UserRole));
}

void SupplierCombo::keyPressEvent(QKeyEvent* event)
{
    // Delete clears the choice instead of reaching QComboBox's own key handling.
    if (event->key() == Qt::Key_Delete) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace cave::stockin
