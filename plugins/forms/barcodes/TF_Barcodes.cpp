#include "TF_Barcodes.h"

#include "ExitByNumber.h"
#include "FormParts.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "OptionalDateEdit.h"
#include "PictureLoader.h"
#include "Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace cave::barcodes {

TF_Barcodes::TF_Barcodes(TDM_Objet& dm) : m_dm(dm)
{
    setObjectName(QStringLiteral("F_Barcodes"));
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_Barcodes")));
    buildWidgets();
    resize(638, 448);
    restorePosition();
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
    m_date = new ui::OptionalDateEdit(this);
    m_date->setObjectName(QStringLiteral("EdDateDrink"));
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
    m_removePlace->setChecked(true);
    auto* close = new QPushButton(GetLangText(QStringLiteral("Close")), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setIcon(ui::loadGlyph(globals().imagesFolder + QStringLiteral("close32x32.bmp")));
    close->setIconSize(QSize(24, 24));
    close->setMinimumSize(120, 38);
    for (QPushButton* button : {ok, close})
        button->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(GetLangText(QStringLiteral("Number")), m_number);
    fields->addRow(GetLangText(QStringLiteral("DrinkDate")), m_date);
    fields->addRow(GetLangText(QStringLiteral("DrinkQty")), m_quantity);
    fields->addRow(QString(), m_removePlace);
    fields->addRow(QString(), ok);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stock::formTitle(windowTitle(), this));
    layout->addWidget(memo);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(bottom);

    connect(m_number, &QLineEdit::returnPressed, this, &TF_Barcodes::runExit);
    connect(m_quantity, &QLineEdit::returnPressed, this, &TF_Barcodes::runExit);
    connect(ok, &QPushButton::clicked, this, &TF_Barcodes::runExit);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Barcodes::restorePosition()
{
    settings::FormPosition position{x(), y(), height(), width()};
    if (settings::LoadFormPosition(objectName(), position))
        setGeometry(position.left, position.top, position.width, position.height);
    const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    QRect bounds = geometry();
    if (bounds.left() > screenArea.width() - 100 || bounds.left() < 0)
        bounds.moveLeft(0);
    if (bounds.top() > screenArea.height() - 100 || bounds.top() < 0)
        bounds.moveTop(0);
    if (bounds.width() > screenArea.width())
        bounds.setWidth(screenArea.width());
    if (bounds.height() > screenArea.height())
        bounds.setHeight(screenArea.height() - 90);
    setGeometry(bounds);
}

void TF_Barcodes::savePosition()
{
    settings::SaveFormPosition(objectName(), {x(), y(), height(), width()});
}

void TF_Barcodes::done(int result)
{
    savePosition();
    QDialog::done(result);
}

int TF_Barcodes::quantityToTake()
{
    const QString text = m_quantity->text().trimmed();
    if (text.isEmpty())
        m_quantity->setText(QStringLiteral("1"));
    bool isNumber = text.isEmpty();
    const int quantity = isNumber ? 1 : text.toInt(&isNumber);
    if (!isNumber) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("IntegerInvalid"), {text}, objectName());
        return 0;
    }
    if (quantity < 0) {
        ShowLangMessage(0, QStringLiteral("QtyRequired"));
        return 0;
    }
    return quantity == 0 ? 1 : quantity;
}

void TF_Barcodes::runExit()
{
    const QString numberText = m_number->text().trimmed();
    if (numberText.isEmpty())
        return;
    bool isNumber = false;
    const int number = numberText.toInt(&isNumber);
    if (!isNumber) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("IntegerInvalid"), {numberText}, objectName());
        readyForNextNumber();
        return;
    }
    const int quantity = quantityToTake();
    if (quantity == 0)
        return;
    if (!m_date->value()) {
        ShowLangMessage(0, QStringLiteral("DrinkDateInvalid"));
        return;
    }
    const ExitByNumberResult result =
        takeBottlesOut(m_dm, number, quantity, *m_date->value(), m_removePlace->isChecked());
    readyForNextNumber();
    if (result.outcome == ExitByNumberResult::Outcome::StockTooLow)
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("WineStockEmpty"));
    else if (result.outcome == ExitByNumberResult::Outcome::Written)
        stock::finishPlaceStep(result.placeStep, result.placeCount, this, number, result.wineName, false);
}

void TF_Barcodes::readyForNextNumber()
{
    m_number->setFocus();
    m_number->selectAll();
}

} // namespace cave::barcodes
