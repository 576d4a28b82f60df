/*
 * Dialog for arranging a wine in the cellar: a list of places, a table of the current place's
 * columns, and a table of this wine's bottle slots. All data is read and written through a
 * CellarSlots bound to the module database and counter. Choosing a place reloads its columns
 * through the currentRowChanged signal, and putting or removing a bottle calls CellarSlots and
 * reloads the slot table on success. Every failure is shown in an error box by shownOk and leaves
 * the view as it was. With no wine key the slot controls are disabled, and only places and columns
 * can be edited.
 */
#include "StockDialog.h"

#include "OutsideData.h"
#include "OutsideText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace cave::outside {

namespace {

QString text(const char* key, const char* fallback)
{
    return formText(QStringLiteral("TF_Stock"), QLatin1String(key), QLatin1String(fallback));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QTableWidget* table(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

// Column 0 carries a key in Qt::UserRole: the column number in the columns table, and the row
// index into m_slots in the slot table.
void setRow(QTableWidget* t, int row, const QStringList& cells, int key)
{
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells[c]));
    t->item(row, 0)->setData(Qt::UserRole, key);
}

// Shows the failure text, then answers whether the call succeeded, so callers reload only after a
// success.
template <typename T> bool shownOk(const Result<T>& result)
{
    if (!result)
        showError(result.error());
    return result.ok();
}

} // namespace

StockDialog::StockDialog(QWidget* parent, int wineKey, const QString& wineName)
    : QDialog(parent), m_wineKey(wineKey), m_cellar(moduleDatabase(), &nextKey), m_places(new QListWidget(this)),
      m_columns(table(this, "columns",
                      {text("ColumnName", "Column"), text("ColumnPosition", "Position"), text("ColumnLayout", "Layout"),
                       text("ColumnSize", "Size")})),
      m_slotTable(
          table(this, "slots",
                {text("Place", "Place"), text("ColumnName", "Column"), text("SlotX", "X"), text("SlotY", "Y")})),
      m_x(new QSpinBox(this)), m_y(new QSpinBox(this))
{
    // The wine name is appended after " - " only when it is not blank.
    setWindowTitle(text("FormTitle", "Cellar places") +
                   (wineName.trimmed().isEmpty() ? QString() : QStringLiteral(" - ") + wineName.trimmed()));
    m_places->setObjectName(QStringLiteral("places"));
    m_x->setObjectName(QStringLiteral("slotX"));
    m_y->setObjectName(QStringLiteral("slotY"));
    // Positions start at 1, the lowest that addSlot accepts. The upper bound of the rack is
    // checked there.
    m_x->setRange(1, 999);
    m_y->setRange(1, 999);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(text("Places", "Places"), this), 0, 0);
    grid->addWidget(new QLabel(text("Columns", "Columns"), this), 0, 1);
    grid->addWidget(m_places, 1, 0);
    grid->addWidget(m_columns, 1, 1);
    auto* addPlace = button(this, "newPlace", text("NewPlace", "New place"));
    auto* addColumn = button(this, "newColumn", text("NewColumn", "New column"));
    grid->addWidget(addPlace, 2, 0);
    grid->addWidget(addColumn, 2, 1);
    grid->addWidget(new QLabel(text("WineSlots", "Bottles of this wine"), this), 3, 0, 1, 2);
    grid->addWidget(m_slotTable, 4, 0, 1, 2);
    auto* slotRow = new QHBoxLayout;
    auto* put = button(this, "putBottle", text("PutBottle", "Put a bottle in the column at"));
    auto* remove = button(this, "removeBottle", text("RemoveBottle", "Remove the selected bottle"));
    slotRow->addWidget(put);
    slotRow->addWidget(m_x);
    slotRow->addWidget(m_y);
    slotRow->addStretch();
    slotRow->addWidget(remove);
    grid->addLayout(slotRow, 5, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    grid->addWidget(buttons, 6, 0, 1, 2);

    // Without a wine (key 0 or below) there is nothing to place, so slot editing is switched off.
    // Places and columns stay usable.
    const bool hasWine = m_wineKey > 0;
    for (QWidget* w : {static_cast<QWidget*>(put), static_cast<QWidget*>(remove), static_cast<QWidget*>(m_x),
                       static_cast<QWidget*>(m_y), static_cast<QWidget*>(m_slotTable)})
        w->setEnabled(hasWine);

    // Connected before loadPlaces so that selecting the first place fills the columns table.
    connect(m_places, &QListWidget::currentRowChanged, this, &StockDialog::loadColumns);
    connect(addPlace, &QPushButton::clicked, this, &StockDialog::newPlace);
    connect(addColumn, &QPushButton::clicked, this, &StockDialog::newColumn);
    connect(put, &QPushButton::clicked, this, &StockDialog::putBottle);
    connect(remove, &QPushButton::clicked, this, &StockDialog::removeBottle);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 560);
    loadPlaces();
    loadSlots();
}

void StockDialog::loadPlaces()
{
    const auto places = m_cellar.places();
    // Cleared first, so a failure leaves the list empty rather than stale.
    m_places->clear();
    if (!shownOk(places))
        return;
    for (const CellarPlace& place : places.value()) {
        auto* item = new QListWidgetItem(place.name, m_places);
        item->setData(Qt::UserRole, place.key);
    }
    // Selecting row 0 fires currentRowChanged and so loads that place's columns.
    if (m_places->count() > 0)
        m_places->setCurrentRow(0);
}

void StockDialog::loadColumns()
{
    m_columns->setRowCount(0);
    // No current place gives key 0, and the table stays empty.
    if (currentPlace() == 0)
        return;
    const auto columns = m_cellar.columns(currentPlace());
    if (!shownOk(columns))
        return;
    m_columns->setRowCount(static_cast<int>(columns.value().size()));
    int row = 0;
    for (const CellarColumn& c : columns.value())
        setRow(m_columns, row++,
               {c.name, QString::number(c.position), c.layout, QStringLiteral("%1 x %2").arg(c.width).arg(c.height)},
               c.number);
    // The first column is selected so putBottle has a column to use without a click.
    if (row > 0)
        m_columns->selectRow(0);
}

void StockDialog::loadSlots()
{
    m_slotTable->setRowCount(0);
    if (m_wineKey <= 0)
        return;
    const auto found = m_cellar.slotsOfWine(m_wineKey);
    if (!shownOk(found))
        return;
    // Kept alongside the table in the same order, so a table row index finds its slot in m_slots.
    m_slots = found.value();
    m_slotTable->setRowCount(static_cast<int>(m_slots.size()));
    for (int row = 0; row < m_slots.size(); ++row) {
        const BottleSlot& s = m_slots[row];
        setRow(m_slotTable, row, {s.placeName, s.columnName, QString::number(s.x), QString::number(s.y)}, row);
    }
}

int StockDialog::currentPlace() const
{
    const QListWidgetItem* item = m_places->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int StockDialog::currentColumn() const
{
    const int row = m_columns->currentRow();
    // 0 when no row is current, which makes putBottle do nothing.
    return row >= 0 && m_columns->item(row, 0) ? m_columns->item(row, 0)->data(Qt::UserRole).toInt() : 0;
}

void StockDialog::newPlace()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, text("NewPlace", "New place"), text("PlaceName", "Name"),
                                               QLineEdit::Normal, QString(), &ok);
    // A cancelled prompt does nothing. A blank name is refused by addPlace with a message.
    if (ok && shownOk(m_cellar.addPlace(name)))
        loadPlaces();
}

void StockDialog::newColumn()
{
    // A column needs a place, so with no place selected the button does nothing.
    if (currentPlace() == 0)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(text("NewColumn", "New column"));
    auto* name = new QLineEdit(&dialog);
    auto* position = new QSpinBox(&dialog);
    auto* layout = new QComboBox(&dialog);
    auto* width = new QSpinBox(&dialog);
    auto* height = new QSpinBox(&dialog);
    position->setRange(0, 9999);
    // The proposed position is one past the count of columns shown, for example 3 when two are
    // listed.
    position->setValue(m_columns->rowCount() + 1);
    // The layout name is stored in COL_FORMAT as chosen.
    layout->addItems({QStringLiteral("GRILLE"), QStringLiteral("CROIX"), QStringLiteral("CRXINVERSE")});
    // A minimum of 1 matches the 1 by 1 size that addColumn requires, so of its checks only the
    // blank-name one can fail here.
    width->setRange(1, 999);
    height->setRange(1, 999);
    auto* form = new QFormLayout(&dialog);
    form->addRow(text("ColumnName", "Column"), name);
    form->addRow(text("ColumnPosition", "Position"), position);
    form->addRow(text("ColumnLayout", "Layout"), layout);
    form->addRow(text("SlotX", "X"), width);
    form->addRow(text("SlotY", "Y"), height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Number 0 is a placeholder, since addColumn draws the real one from the COLONNES counter.
    const CellarColumn column{
        0, currentPlace(), name->text(), position->value(), layout->currentText(), width->value(), height->value()};
    if (shownOk(m_cellar.addColumn(column)))
        loadColumns();
}

void StockDialog::putBottle()
{
    if (currentColumn() == 0)
        return;
    // The names are left empty because addSlot needs only the column and position. Range and
    // occupancy are checked there.
    if (shownOk(m_cellar.addSlot(m_wineKey, {currentColumn(), m_x->value(), m_y->value(), {}, {}})))
        loadSlots();
}

void StockDialog::removeBottle()
{
    const int row = m_slotTable->currentRow();
    // Guards against no selection and against a row beyond m_slots.
    if (row < 0 || row >= m_slots.size())
        return;
    if (shownOk(m_cellar.removeSlot(m_wineKey, m_slots[row])))
        loadSlots();
}

} // namespace cave::outside
