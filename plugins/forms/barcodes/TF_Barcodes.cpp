/*
 * A scanning form for taking bottles out by wine number. Enter in the number or quantity field, or
 * the OK button, runs runExit. runExit checks the number, quantity and date, then calls
 * takeBottlesOut. It puts the cursor back on the selected number for the next scan, then shows the
 * outcome: a line under the fields for a written exit, a message box otherwise. The date, quantity
 * and checkbox keep their values from one exit to the next.
 */
#include "TF_Barcodes.h"

#include "ActionButton.h"
#include "DateEdit.h"
#include "ExitByNumber.h"
#include "FormParts.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "ParseNumber.h"
#include "Settings.h"
#include "StockRecalc.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace cave::barcodes {

TF_Barcodes::TF_Barcodes(TDM_Objet& dm) : TMEM_FS_FicheModele(QStringLiteral("F_Barcodes")), m_dm(dm)
{
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_Barcodes")));
    buildWidgets();
    // Focus starts on the number so the first scan lands there.
    m_number->setFocus();
}

void TF_Barcodes::buildWidgets()
{
    auto* memo = new QPlainTextEdit(GetLangText(QStringLiteral("Comment"), QStringLiteral("F_Barcodes")), this);
    memo->setObjectName(QStringLiteral("cxMemo1"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(110);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("EdNum"));
    m_date = new ui::DateEdit(this);
    m_date->setObjectName(QStringLiteral("EdDateDrink"));
    // The date defaults to today, which runExit accepts.
    m_date->setValue(QDate::currentDate());
    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("EdQte"));
    m_quantity->setAlignment(Qt::AlignRight);
    m_quantity->setMaximumWidth(120);
    auto* ok = new QPushButton(GetLangText(QStringLiteral("OK")), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    m_removePlace = new QCheckBox(
        GetLangText(QStringLiteral("AutoRemoveBottleFromStockPlace"), QStringLiteral("F_Barcodes")), this);
    m_removePlace->setObjectName(QStringLiteral("CB_RemoveStockPlace"));
    // Removing the bottle's place is on by default.
    m_removePlace->setChecked(true);
    // Enter in a field runs the exit, never a button.
    for (QPushButton* button : {ok, static_cast<QPushButton*>(BtnClose)})
        button->setAutoDefault(false);
    m_lastExit = new QLabel(this);
    m_lastExit->setObjectName(QStringLiteral("LblLastExit"));
    m_lastExit->setWordWrap(true);
    QFont bold = m_lastExit->font();
    bold.setBold(true);
    m_lastExit->setFont(bold);

    auto* fields = new QFormLayout;
    fields->addRow(GetLangText(QStringLiteral("Number")), m_number);
    fields->addRow(GetLangText(QStringLiteral("DrinkDate")), m_date);
    fields->addRow(GetLangText(QStringLiteral("DrinkQty")), m_quantity);
    fields->addRow(QString(), m_removePlace);
    fields->addRow(QString(), ok);
    fields->addRow(QString(), m_lastExit);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(9, 9, 9, 0);
    layout->addWidget(stock::formTitle(windowTitle(), this));
    layout->addWidget(memo);
    layout->addLayout(fields);
    layout->addStretch();
    clientArea()->addLayout(layout, 1);

    setTabOrder(m_removePlace, ok); // the box shows above the button
    // Enter in either field runs the exit, as a scanner does when it ends a number with Enter.
    connect(m_number, &QLineEdit::returnPressed, this, &TF_Barcodes::runExit);
    connect(m_quantity, &QLineEdit::returnPressed, this, &TF_Barcodes::runExit);
    connect(ok, &QPushButton::clicked, this, &TF_Barcodes::runExit);
}

// For example, a blank field gets "1" written into it and gives 1, "0" gives 1, and "3" gives 3. A
// text that typedQuantity refuses gives 0.
int TF_Barcodes::quantityToTake()
{
    // A blank quantity takes one bottle, and shows it.
    if (m_quantity->text().trimmed().isEmpty())
        m_quantity->setText(QStringLiteral("1"));
    // A quantity of 0 takes one bottle too.
    const TypedNumber typed = readTypedNumber(m_quantity->text());
    // Only an exact number 0 takes this branch. Everything else goes to typedQuantity, which shows
    // its own refusal.
    if (typed.state == TypedNumber::State::Number && typed.value == 0)
        return 1;
    return stock::typedQuantity(m_quantity).value_or(0);
}

void TF_Barcodes::runExit()
{
    const QString numberText = m_number->text().trimmed();
    // An empty number does nothing and shows nothing, so a stray Enter has no effect.
    if (numberText.isEmpty())
        return;
    bool isNumber = false;
    // toInt accepts only a whole integer, so "12a" and "1.5" both fail.
    const int number = numberText.toInt(&isNumber);
    if (!isNumber) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("IntegerInvalid"), {numberText}, objectName());
        // The bad number is selected so the next scan replaces it.
        readyForNextNumber();
        return;
    }
    const int quantity = quantityToTake();
    // Zero means typedQuantity refused and has already told the user.
    if (quantity == 0)
        return;
    // As the exit form: a date is needed, and not one to come.
    const std::optional<QDate> date = m_date->value();
    // A future date is refused; today is allowed. Focus is not moved, so the date can be
    // corrected.
    if (!date || *date > QDate::currentDate()) {
        ShowLangMessage(0, QStringLiteral("DrinkDateInvalid"));
        return;
    }
    // The label is cleared first so that a refused or failed exit does not leave the previous
    // exit's line showing.
    m_lastExit->clear();
    const ExitByNumberResult result = takeBottlesOut(m_dm, number, quantity, *date, m_removePlace->isChecked());
    // Focus and selection are set before showOutcome can open a message box.
    readyForNextNumber();
    showOutcome(number, quantity, result);
}

void TF_Barcodes::showOutcome(int number, int quantity, const ExitByNumberResult& result)
{
    const QString section = objectName();
    const QString wine = QString::number(number);
    switch (result.outcome) {
    case ExitByNumberResult::Outcome::UnknownWine:
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("WineNumberUnknown"), {wine}, section);
        break;
    case ExitByNumberResult::Outcome::StockTooLow:
        ShowLangMessage(
            ui::mb::IconInformation, QStringLiteral("NotEnoughBottles"),
            {wine, result.wineName, QString::number(result.stockBefore(quantity)), QString::number(quantity)}, section);
        break;
    case ExitByNumberResult::Outcome::Written:
        // This text stays until the next exit clears it.
        m_lastExit->setText(GetLangMessage(
            QStringLiteral("BottlesTakenOut"),
            {wine, result.wineName, QString::number(quantity), QString::number(result.stockLeft())}, section));
        // The place step chosen before the write is finished only after the exit has been shown.
        stock::finishPlaceStep(result.placeStep, result.placeCount, this, number, result.wineName, false);
        break;
    case ExitByNumberResult::Outcome::Failed:
        // Any failure not already shown is reported from the stock change.
        stock::reportStockChange(result.change);
        break;
    }
}

void TF_Barcodes::readyForNextNumber()
{
    m_number->setFocus();
    m_number->selectAll();
}

} // namespace cave::barcodes
