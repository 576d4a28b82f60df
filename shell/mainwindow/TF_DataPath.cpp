/*
 * Builds a dialog that only warns. It holds a read-only localized warning text and a line edit
 * preloaded with the data folder. Browse and OK buttons are created but hidden. A localized close
 * button rejects the dialog and is moved again on every resize so that it stays near the bottom
 * centre.
 */
#include "TF_DataPath.h"

#include "Language.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace cave::shell {

namespace {

const QString kSection = QStringLiteral("F_DataPath");

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TF_DataPath::TF_DataPath(const QString& dataFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName(kSection);
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), kSection));
    resize(480, 260);
    MemoWarning = new QPlainTextEdit(GetLangText(QStringLiteral("MoveDataBasePathWarning"), kSection), this);
    MemoWarning->setObjectName(QStringLiteral("MemoWarning"));
    MemoWarning->setReadOnly(true);
    MemoWarning->setGeometry(12, 12, 456, 150);
    EdPath = new QLineEdit(dataFolder, this);
    EdPath->setObjectName(QStringLiteral("EdPath"));
    EdPath->setGeometry(12, 174, 420, 24);
    BtnBrowse = button(QStringLiteral("BtnBrowse"), QStringLiteral("..."), this);
    BtnBrowse->setGeometry(438, 174, 30, 24);
    // Created and then hidden, so the public BtnBrowse and BtnOK pointers are never null.
    BtnBrowse->hide();
    BtnOK = button(QStringLiteral("BtnOK"), QStringLiteral("OK"), this);
    BtnOK->hide();
    BtnCancel = button(QStringLiteral("BtnCancel"), GetLangText(QStringLiteral("Close")), this);
    BtnCancel->resize(96, 28);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    placeCloseButton();
}

void TF_DataPath::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The position depends on the current width and height, so it has to be recomputed after every
    // resize.
    placeCloseButton();
}

void TF_DataPath::placeCloseButton()
{
    // The button's right edge sits on the horizontal middle, 16 pixels above the bottom edge. At
    // the initial 480×260 size with a 96×28 button, it lands at (240−96, 260−28−16) = (144, 216).
    BtnCancel->move(width() / 2 - BtnCancel->width(), height() - BtnCancel->height() - 16);
}

} // namespace cave::shell
