/*
 * Lays out a stock dialog with plain widgets: the title, the fields beside the description in a 3
 * to 2 ratio, and a right-aligned row of OK and Cancel buttons with glyphs from the images folder.
 * Cancel rejects the dialog; OK is returned unconnected for the caller to wire.
 */
#include "StockFormLayout.h"

#include "FormParts.h"
#include "Globals.h"
#include "Language.h"
#include "PictureLoader.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace cave::stock {

namespace {

QPushButton* glyphButton(QDialog* dialog, const char* name, const QString& caption, const char* glyph)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(QLatin1String(name));
    button->setIcon(ui::loadGlyph(globals().imagesFolder + QLatin1String(glyph)));
    button->setIconSize(QSize(24, 24));
    // No auto-default, so Enter in a field presses neither button.
    button->setAutoDefault(false);
    button->setMinimumWidth(110);
    return button;
}

} // namespace

QPushButton* arrangeStockForm(QDialog* dialog, QLayout* fields, QWidget* description)
{
    auto* body = new QHBoxLayout;
    body->addLayout(fields, 3);
    body->addWidget(description, 2);
    auto* ok = glyphButton(dialog, "BtnOK", GetLangText(QStringLiteral("OK")), "save24.bmp");
    auto* cancel = glyphButton(dialog, "BtnCancel", GetLangText(QStringLiteral("Cancel")), "Undo-2.bmp");
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Installs the layout on the dialog itself, so a dialog is laid out this way only once.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(formTitle(dialog->windowTitle(), dialog));
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    return ok;
}

} // namespace cave::stock
