/*
 * Builds a modal name dialog with a caption label, a line edit, and OK and Cancel buttons, titled
 * from the language file until setTexts replaces the title, label and starting text. OK stays
 * disabled while the text is only blanks. Both OK and Return go through confirm, which accepts
 * only when the text has more than blanks, and Cancel rejects. name() returns the text untrimmed.
 */
#include "F_MAJ_App.h"

#include "Language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cave::origins {

TF_MAJ_App::TF_MAJ_App(QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), Edit(new QLineEdit(this)), BtnOK(new QPushButton(this)),
      BtnCancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("F_MAJ_App"));
    Edit->setObjectName(QStringLiteral("Edit"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_MAJ_App")));
    BtnOK->setText(GetLangText(QStringLiteral("OK"), QStringLiteral("F_MAJ_App")));
    BtnCancel->setText(GetLangText(QStringLiteral("Cancel"), QStringLiteral("F_MAJ_App")));
    // Disabled from the start because the edit is empty; setText in setTexts fires textChanged, so
    // a rename that starts from an existing name enables it.
    BtnOK->setEnabled(false);
    Edit->setMinimumWidth(320);
    connect(Edit, &QLineEdit::textChanged, this,
            [this](const QString& t) { BtnOK->setEnabled(!t.trimmed().isEmpty()); });
    connect(Edit, &QLineEdit::returnPressed, this, &TF_MAJ_App::confirm);
    connect(BtnOK, &QPushButton::clicked, this, &TF_MAJ_App::confirm);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(Edit);
    layout->addLayout(buttons);
}

void TF_MAJ_App::setTexts(const QString& title, const QString& label, const QString& name)
{
    setWindowTitle(title);
    m_label->setText(label);
    Edit->setText(name);
    Edit->setFocus();
}

QString TF_MAJ_App::name() const
{
    return Edit->text();
}

void TF_MAJ_App::confirm()
{
    // Return in the edit bypasses the disabled OK button, so the blank check is repeated here.
    if (!Edit->text().trimmed().isEmpty())
        accept();
}

} // namespace cave::origins
