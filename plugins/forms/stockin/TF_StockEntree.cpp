/*
 * Runs a dialog for one purchase of one wine. The constructor builds the widgets, then load fills
 * them from EntryStore, the wine's description and the supplier list. BtnOKClick checks the typed
 * date, quantity and price, copies the fields onto the loaded record and passes it to
 * EntryStore::save; saved() becomes true only when that write succeeds. The supplier list can grow
 * through the rosterbook plug-in, after which it is reloaded and the new contact chosen.
 */
#include "TF_StockEntree.h"

#include "DateEdit.h"
#include "FormParts.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "NumberRefusalBox.h"
#include "PictureLoader.h"
#include "PluginLaunch.h"
#include "StockRecalc.h"
#include "SupplierCombo.h"
#include "WineDescription.h"
#include "WineDescriptionBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cave::stockin {

namespace {
// ENT_PRIX_ACHAT: money, four decimals, never below 0.
const NumberColumn kMoney = NumberColumn::money();
} // namespace

// The store shares the same data module as the form.
TF_StockEntree::TF_StockEntree(TDM_Objet& dm, int wineKey, int entryKey)
    : StockForm(QStringLiteral("F_StockEntree")), m_dm(dm), m_wineKey(wineKey), m_store(dm)
{
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_StockEntree")));
    // The widgets must exist before load writes into them.
    buildWidgets();
    load(entryKey);
    m_date->setFocus(); // the first field, not Cancel, which was made first
}

void TF_StockEntree::buildWidgets()
{
    m_date = new ui::DateEdit(this);
    m_date->setObjectName(QStringLiteral("EdDateEntree"));
    m_quantity = stock::quantityEdit("Ed_Qte_Achat", this);
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("Ed_Prix_Achat"));
    m_price->setAlignment(Qt::AlignRight);
    m_price->setMaximumWidth(160);
    // Shows the stored purchase key; load leaves it empty for a new purchase.
    m_entryKey = new QLabel(this);
    m_entryKey->setObjectName(QStringLiteral("DBText1"));
    m_description = new stock::WineDescriptionBox(this);

    auto* fields = new QFormLayout;
    fields->addRow(GetLangText(QStringLiteral("Number")), m_entryKey);
    fields->addRow(GetLangText(QStringLiteral("OrderDate")), m_date);
    fields->addRow(GetLangText(QStringLiteral("Quantity")), m_quantity);
    fields->addRow(GetLangText(QStringLiteral("OrderPrice")), m_price);
    // supplierRow is what creates m_supplier, which load later fills.
    fields->addRow(GetLangText(QStringLiteral("Supplier")), supplierRow());
    // Made after the supplier's row: Tab goes in the order the fields show.
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("EdCommentaire"));
    fields->addRow(GetLangText(QStringLiteral("Comment")), m_comment);
    arrange(fields, m_description);
    resize(860, 420);
}

QLayout* TF_StockEntree::supplierRow()
{
    m_supplier = new SupplierCombo(this);
    m_supplier->setObjectName(QStringLiteral("DBL_Fournisseur"));
    auto* clear = new QPushButton(this);
    clear->setObjectName(QStringLiteral("BtnClearFournisseur"));
    clear->setIcon(ui::loadGlyph(globals().imagesFolder + QStringLiteral("croix16x16.bmp")));
    // Without autoDefault these buttons never become the default button that Enter presses while
    // they have focus.
    clear->setAutoDefault(false);
    auto* add = new QPushButton(GetLangText(QStringLiteral("NewSupplier"), QStringLiteral("F_StockEntree")), this);
    add->setObjectName(QStringLiteral("BtnAddFournisseur"));
    add->setAutoDefault(false);
    // A null key becomes index -1 in SupplierCombo, that is, no supplier.
    connect(clear, &QPushButton::clicked, this, [this] { m_supplier->setSupplierKey(QVariant()); });
    connect(add, &QPushButton::clicked, this, &TF_StockEntree::newSupplier);
    auto* row = new QHBoxLayout;
    row->addWidget(m_supplier, 1);
    row->addWidget(clear);
    row->addWidget(add);
    return row;
}

void TF_StockEntree::load(int entryKey)
{
    // Suppliers are loaded first so the setSupplierKey call at the end can find the purchase's
    // supplier among the rows.
    loadSuppliers();
    const auto wine = stock::loadWineDescription(m_dm, m_wineKey);
    const auto entry = m_store.loadEntry(entryKey, m_wineKey);
    // Both load errors are shown in turn; an empty text means that part loaded.
    for (const QString& error : {wine.error(), entry.error()})
        if (!error.isEmpty())
            ShowLangMessage(ui::mb::IconError, error);
    m_description->setWine(wine.value());
    m_entry = entry.value();
    // A failed entry load still gives a usable form: a new record for this wine, dated today, one
    // bottle, with no price, no supplier and no comment.
    if (!entry)
        m_entry = EntryRecord{0, m_wineKey, QDate::currentDate(), 1, QVariant(), QVariant(), QString()};
    m_entryKey->setText(m_entry.isNew() ? QString() : QString::number(m_entry.key));
    m_date->setValue(m_entry.date);
    m_quantity->setText(QString::number(m_entry.quantity));
    // A null price leaves the field blank rather than showing 0.
    if (m_entry.unitPrice.isNull()) {
        m_price->clear();
    } else {
        const double price = m_entry.unitPrice.toDouble();
        // Formatted with the field's own locale, using the decimals chosen by decimalsToShow from
        // 2 and the money column's scale.
        m_price->setText(m_price->locale().toString(price, 'f', decimalsToShow(price, 2, kMoney.scale)));
    }
    m_supplier->setSupplierKey(m_entry.supplierKey);
    m_comment->setText(m_entry.comment);
}

void TF_StockEntree::loadSuppliers()
{
    const auto suppliers = m_store.loadSuppliers();
    // The error is shown, yet the combo is still filled from whatever the result holds.
    if (!suppliers)
        ShowLangMessage(ui::mb::IconError, suppliers.error());
    m_supplier->setSuppliers(suppliers.value());
}

void TF_StockEntree::newSupplier()
{
    // A key of 0 or below is taken as no new contact, and nothing changes.
    const int key = plugin::OpenRosterbookDll(this, 0, true);
    if (key <= 0)
        return;
    // Reloaded first, or findData would not find the new contact and nothing would be chosen.
    loadSuppliers();
    m_supplier->setSupplierKey(key);
}

void TF_StockEntree::BtnOKClick()
{
    // Each refusal returns with the dialog still open and nothing written.
    if (!m_date->value()) {
        ShowLangMessage(0, QStringLiteral("DrinkDateInvalid"));
        return;
    }
    const std::optional<int> quantity = stock::typedQuantity(m_quantity);
    if (!quantity)
        return;
    // The outer optional says whether the text was accepted; the QVariant inside is what gets
    // stored.
    const std::optional<QVariant> price = typedNumber(m_price, kMoney);
    if (!price)
        return;
    // Starting from the loaded record keeps its key and wine key, so the store can tell a new
    // purchase from a stored one.
    EntryRecord entry = m_entry;
    entry.date = m_date->value();
    entry.quantity = *quantity;
    entry.unitPrice = *price;
    entry.supplierKey = m_supplier->supplierKey();
    entry.comment = m_comment->text();
    const StockChange written = m_store.save(entry);
    if (!written.ok()) {
        stock::reportStockChange(written);
        return;
    }
    // The plug-in entry reads this after exec to answer "1".
    m_saved = true;
    accept();
}

} // namespace cave::stockin
