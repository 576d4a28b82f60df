/*
 * Builds the frame of a report's options dialog and sends OK through acceptOptions(), so a
 * subclass can keep the dialog open by answering false.
 */
#include "F_Choix_Rapport.h"

#include "Globals.h"
#include "Language.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cave::reports {

TF_Choix_Rapport::TF_Choix_Rapport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Choix_Rapport"));
    setWindowTitle(GetLangText(QStringLiteral("ApplicationName")));
    auto* layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    // A stretch factor of 1 gives the subclass's body all the spare height, which keeps the
    // buttons at the bottom.
    layout->addLayout(m_body, 1);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(GetLangText(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(GetLangText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TF_Choix_Rapport::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TF_Choix_Rapport::reject);
    layout->addWidget(buttons);
}

TF_Choix_Rapport::~TF_Choix_Rapport() = default;

void TF_Choix_Rapport::accept()
{
    // A refusal leaves the dialog open, and exec() goes on until OK passes or Cancel is pressed.
    if (acceptOptions())
        QDialog::accept();
}

} // namespace cave::reports
