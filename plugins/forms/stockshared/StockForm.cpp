#include "StockForm.h"

#include "ActionButton.h"
#include "EditCommands.h"
#include "FormParts.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>

namespace cave::stock {

StockForm::StockForm(const QString& formName) : TMEM_FS_FicheModele(formName)
{
    BtnClose->setObjectName(QStringLiteral("BtnCancel"));
}

bool StockForm::FormCreate()
{
    if (!TMEM_FS_FicheModele::FormCreate())
        return false;
    forms::describeEditCommand(A_Fermer, forms::EditCommand::Cancel, forms::CommandSize::Small);
    return true;
}

void StockForm::arrange(QLayout* fields, QWidget* description)
{
    auto* body = new QHBoxLayout;
    body->setContentsMargins(9, 0, 9, 0);
    body->addLayout(fields, 3);
    body->addWidget(description, 2);
    auto* title = formTitle(windowTitle(), this);
    title->setContentsMargins(9, 9, 9, 0);
    clientArea()->addWidget(title);
    clientArea()->addLayout(body, 1);

    A_OK = forms::createEditCommand(this, forms::EditCommand::Ok, forms::CommandSize::Small, [this] { BtnOKClick(); });
    forms::ActionButton* ok = forms::editCommandButton(A_OK, forms::EditCommand::Ok, commandBand());
    ok->setFixedSize(BtnClose->maximumSize());
    auto* band = static_cast<QBoxLayout*>(commandBand()->layout());
    band->insertWidget(band->indexOf(BtnClose), ok, 0, Qt::AlignTop);
    // Enter in a field never presses a button.
    for (QPushButton* button : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(BtnClose)})
        button->setAutoDefault(false);
}

} // namespace cave::stock
