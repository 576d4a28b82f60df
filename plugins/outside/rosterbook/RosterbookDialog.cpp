/*
 * Shows every address from the address book in a read-only four-column table beside ten edit
 * fields. Selecting a row copies that address into the fields and keeps its key in m_editedKey;
 * New clears the fields and sets the key to 0; Save builds an Address from the fields with that
 * key, saves it, then reloads the whole list and selects the key returned. In pick mode, Choose or
 * a double click takes the current row's key and accepts when it is positive. m_addresses holds
 * the rows in table order, which currentKey and showCurrent rely on.
 */
#include "RosterbookDialog.h"

#include "OutsideData.h"
#include "OutsideText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cave::outside {

namespace {

QString text(const char* key, const char* fallback)
{
    return formText(QStringLiteral("TF_Rosterbook"), QLatin1String(key), QLatin1String(fallback));
}

// Adds a button with the given role to the box and names it, so it can be found by object name.
QPushButton* button(QDialogButtonBox* box, const char* name, const QString& caption, QDialogButtonBox::ButtonRole role)
{
    QPushButton* b = box->addButton(caption, role);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Edit fields in form order: object name, member of Address, caption key, fallback.
struct FieldSpec {
    const char* name;
    QString Address::*member;
    const char* key;
    const char* fallback;
};

// The order here sets the order of the form rows, and each name is also the key of its edit in
// m_fields.
const FieldSpec kFields[] = {
    {"ADR_NOM", &Address::lastName, "LastName", "Last name"},
    {"ADR_PRENOM", &Address::firstName, "FirstName", "First name"},
    {"ADR_SOCIETE", &Address::company, "Company", "Company"},
    {"ADR_NOM_COMPLET", &Address::fullName, "FullName", "Name shown"},
    {"ADR_ADRESSE1", &Address::address1, "Address", "Address"},
    {"ADR_CP", &Address::postCode, "PostCode", "Post code"},
    {"ADR_VILLE", &Address::town, "Town", "Town"},
    {"ADR_TEL1", &Address::phone, "Phone", "Phone"},
    {"ADR_MAIL", &Address::mail, "Mail", "E-mail"},
    {"ADR_COMMENTAIRE", &Address::comment, "Comment", "Comment"},
};

} // namespace

RosterbookDialog::RosterbookDialog(QWidget* parent, bool pickMode, int shownKey)
    : QDialog(parent), m_book(moduleDatabase(), &nextKey), m_table(new QTableWidget(0, 4, this))
{
    setWindowTitle(text("FormTitle", "Address book"));
    m_table->setObjectName(QStringLiteral("contacts"));
    m_table->setHorizontalHeaderLabels(
        {text("FullName", "Name shown"), text("Company", "Company"), text("Town", "Town"), text("Phone", "Phone")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table cannot be edited in place; changes go through the edit fields and Save.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();

    auto* form = new QFormLayout;
    for (const FieldSpec& spec : kFields)
        form->addRow(text(spec.key, spec.fallback), field(spec.name));

    auto* buttons = new QDialogButtonBox(this);
    auto* add = button(buttons, "newContact", text("New", "New"), QDialogButtonBox::ActionRole);
    auto* save = button(buttons, "saveContact", text("Save", "Save"), QDialogButtonBox::ActionRole);
    if (pickMode) {
        auto* pick = button(buttons, "chooseContact", text("Choose", "Choose"), QDialogButtonBox::AcceptRole);
        connect(pick, &QPushButton::clicked, this, &RosterbookDialog::choose);
        connect(m_table, &QTableWidget::cellDoubleClicked, this, &RosterbookDialog::choose);
    }
    // Close has the reject role, so it ends the dialog through rejected; accepted is never
    // connected, so the dialog is accepted only through choose.
    buttons->addButton(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));

    auto* body = new QHBoxLayout;
    body->addWidget(m_table, 1);
    body->addLayout(form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    connect(m_table, &QTableWidget::currentCellChanged, this, &RosterbookDialog::showCurrent);
    connect(add, &QPushButton::clicked, this, &RosterbookDialog::clearFields);
    connect(save, &QPushButton::clicked, this, &RosterbookDialog::saveCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(900, 520);
    // Loaded last, once the table and fields exist and currentCellChanged is connected.
    load(shownKey);
}

QLineEdit* RosterbookDialog::field(const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    // The edit is registered under its object name, which showCurrent and saveCurrent look up
    // through kFields.
    m_fields.insert(QLatin1String(name), edit);
    return edit;
}

void RosterbookDialog::load(int keyToShow)
{
    const auto found = m_book.all();
    // On failure the error is shown and the table and m_addresses keep their previous rows.
    if (!found) {
        showError(found.error());
        return;
    }
    m_addresses = found.value();
    m_table->setRowCount(static_cast<int>(m_addresses.size()));
    // The first row is shown by default and -1 means an empty list; a row whose key equals
    // keyToShow overrides it, and an unknown key or 0 leaves the first row.
    int shownRow = m_addresses.isEmpty() ? -1 : 0;
    for (int row = 0; row < m_addresses.size(); ++row) {
        const Address& a = m_addresses[row];
        const QStringList cells{a.fullName, a.company, a.town, a.phone};
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
        if (a.key == keyToShow)
            shownRow = row;
    }
    if (shownRow >= 0)
        m_table->selectRow(shownRow);
    // Called directly in case the current cell did not change, e.g. after reloading onto the same
    // row; with an empty list it leaves the fields as they were.
    showCurrent();
}

int RosterbookDialog::currentKey() const
{
    const int row = m_table->currentRow();
    // 0 when no row is current or the row is out of range.
    return row >= 0 && row < m_addresses.size() ? m_addresses[row].key : 0;
}

void RosterbookDialog::showCurrent()
{
    const int row = m_table->currentRow();
    // With no valid current row the fields and m_editedKey are left unchanged.
    if (row < 0 || row >= m_addresses.size())
        return;
    const Address& a = m_addresses[row];
    m_editedKey = a.key;
    for (const FieldSpec& spec : kFields)
        m_fields.value(QLatin1String(spec.name))->setText(a.*spec.member);
}

void RosterbookDialog::clearFields()
{
    // Key 0 marks the fields as a new address for the next save.
    m_editedKey = 0;
    for (QLineEdit* edit : std::as_const(m_fields))
        edit->clear();
}

void RosterbookDialog::saveCurrent()
{
    Address a;
    // The key of the last row shown, or 0 after New.
    a.key = m_editedKey;
    for (const FieldSpec& spec : kFields)
        a.*spec.member = m_fields.value(QLatin1String(spec.name))->text();
    const auto saved = m_book.save(a);
    if (!saved) {
        showError(saved.error());
        return;
    }
    // Reloads with the key the save returned, so the saved address is the row selected afterwards;
    // on failure the fields keep what was typed.
    load(saved.value());
}

void RosterbookDialog::choose()
{
    m_chosenKey = currentKey();
    // With no current row the key is 0 and the dialog stays open.
    if (m_chosenKey > 0)
        accept();
}

} // namespace cave::outside
