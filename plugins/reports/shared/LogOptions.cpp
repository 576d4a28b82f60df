/*
 * Builds the options dialog of the logs and adds everything to the base dialog's body in this
 * order: the optional date group, the optional supplier group, three order buttons and a stock
 * tick box. options() reads the controls back into a LogOptions, and acceptOptions() refuses a
 * range whose end comes before its start. The supplier list is filled once, during construction,
 * from the data module passed in.
 */
#include "LogOptions.h"

#include "DM_Report.h"
#include "DateEdit.h"
#include "LangMessageBox.h"
#include "OptionControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cave::reports {

namespace {

// Every caption of the dialog comes from this language section.
const QString kSection = QStringLiteral("F_Choix_Rapport");

QString text(const char* key)
{
    return GetLangText(QString::fromLatin1(key), kSection);
}

// A date that may be emptied (Delete): no bound on that side.
ui::DateEdit* dateEdit(const char* name, const QDate& date, QWidget* parent)
{
    auto* edit = new ui::DateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValue(date);
    return edit;
}

} // namespace

// The date and supplier controls stay null when they are not asked for. options() tests the
// check-box pointers to know which groups exist.
LogOptionsDialog::LogOptionsDialog(bool dates, TDM_Report* suppliersFrom, QWidget* parent) : TF_Choix_Rapport(parent)
{
    if (dates) {
        const int year = QDate::currentDate().year();
        m_allDates = new QCheckBox(text("AllDates"), this);
        m_allDates->setObjectName(QStringLiteral("CB_AllDates"));
        m_allDates->setChecked(true);
        // The range starts as the current calendar year, from 1 January to 31 December.
        m_start = dateEdit("DateDebut", QDate(year, 1, 1), this);
        m_end = dateEdit("DateFin", QDate(year, 12, 31), this);
        auto* form = new QFormLayout;
        form->addRow(text("LabelStartDate"), m_start);
        form->addRow(text("LabelEndDate"), m_end);
        body()->addWidget(m_allDates);
        body()->addLayout(form);
        const auto enableDates = [this](bool all) {
            m_start->setEnabled(!all);
            m_end->setEnabled(!all);
        };
        // All dates starts ticked, so both date edits start disabled, and the toggled signal keeps
        // them in step afterwards.
        enableDates(true);
        connect(m_allDates, &QCheckBox::toggled, this, enableDates);
    }
    if (suppliersFrom) {
        m_allSuppliers = new QCheckBox(text("AllSuppliers"), this);
        m_allSuppliers->setObjectName(QStringLiteral("CB_AllSuppliers"));
        m_allSuppliers->setChecked(true);
        m_supplier = new QComboBox(this);
        m_supplier->setObjectName(QStringLiteral("ChoixFournisseur"));
        // Disabled to match the All suppliers box, which starts ticked.
        m_supplier->setEnabled(false);
        auto* form = new QFormLayout;
        form->addRow(text("SelectSupplier"), m_supplier);
        body()->addWidget(m_allSuppliers);
        body()->addLayout(form);
        connect(m_allSuppliers, &QCheckBox::toggled, m_supplier, [this](bool all) { m_supplier->setEnabled(!all); });
        loadSuppliers(*suppliersFrom);
    }
    auto* order = new QGroupBox(this);
    auto* orderLayout = new QVBoxLayout(order);
    const char* names[] = {"RB_OrderDateDesc", "RB_OrderDateAsc", "RBCountryRegionAppellation"};
    for (int i = 0; i < 3; ++i) {
        m_order[i] = new QRadioButton(text(names[i]), order);
        m_order[i]->setObjectName(QString::fromLatin1(names[i]));
        orderLayout->addWidget(m_order[i]);
    }
    // Newest first is the default and gives order 1.
    m_order[0]->setChecked(true);
    body()->addWidget(order);
    addOptionCheck(*this, QStringLiteral("CB_HideWineStockNull"), QStringLiteral("CB_HideWineStockNull"), false);
}

void LogOptionsDialog::loadSuppliers(TDM_Report& dm)
{
    try {
        dm.loadQuery(QStringLiteral("Trait"), QStringLiteral("SELECT * FROM v_adresses ORDER BY ADR_NOM_COMPLET"));
    } catch (...) {
        // A failed query leaves the combo empty. options() then keeps supplier 0, because
        // currentIndex is -1.
        return; // the list stays empty
    }
    auto& suppliers = dm.table(QStringLiteral("Trait"));
    const int key = suppliers.fieldIndex(QStringLiteral("ADR_IDX"));
    const int name = suppliers.fieldIndex(QStringLiteral("ADR_NOM_COMPLET"));
    for (int row = 0; row < suppliers.recordCount(); ++row) {
        const QVariant k = suppliers.rowValue(row, key);
        // Each item shows "key – name" and carries ADR_IDX as its data, which options() turns into
        // the supplier.
        m_supplier->addItem(k.toString() + QStringLiteral(" \u2013 ") + suppliers.rowValue(row, name).toString(), k);
    }
}

LogOptions LogOptionsDialog::options() const
{
    LogOptions o;
    if (m_allDates && !m_allDates->isChecked()) {
        // An emptied edit gives a null date, which logSql treats as no bound on that side.
        o.start = m_start->value().value_or(QDate());
        o.end = m_end->value().value_or(QDate());
    }
    if (m_allSuppliers && !m_allSuppliers->isChecked() && m_supplier->currentIndex() >= 0)
        o.supplier = m_supplier->currentData().toInt();
    for (int i = 0; i < 3; ++i) {
        // The order is the index of the ticked button plus one, so the third button gives order 3.
        if (m_order[i]->isChecked())
            o.order = i + 1;
    }
    return o;
}

bool LogOptionsDialog::acceptOptions()
{
    const LogOptions o = options();
    // Dates are compared only when both are set, so an open side never fails the check.
    if (o.start.isValid() && o.end.isValid() && o.end < o.start) {
        ShowLangMessage(16, QStringLiteral("BeginDateGreaterEndDateError"));
        return false;
    }
    return true;
}

} // namespace cave::reports
