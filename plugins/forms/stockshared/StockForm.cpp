/*
 * Builds the shared frame of the stock forms on the sheet-form template. arrange places the title,
 * fields and description and adds the OK command beside the template's close button, which the
 * constructor and FormCreate turn into the cancel command. From the first show, edits in line
 * edits, date fields, combo boxes and item models set a changed flag, after which Esc or the title
 * bar's close asks before dropping the entry. A subclass sets its window title before calling
 * arrange.
 */
#include "StockForm.h"

#include "ActionButton.h"
#include "EditCommands.h"
#include "FormParts.h"
#include "LangMessageBox.h"
#include "MessageBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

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
    // The title text is the window title at this moment; a title set later is not shown here.
    auto* title = formTitle(windowTitle(), this);
    title->setContentsMargins(9, 9, 9, 0);
    clientArea()->addWidget(title);
    clientArea()->addLayout(body, 1);

    A_OK = forms::createEditCommand(this, forms::EditCommand::Ok, forms::CommandSize::Small, [this] { BtnOKClick(); });
    // An ampersand in front of a caption without one gives OK its Alt mnemonic, so "OK" becomes
    // "&OK".
    if (!A_OK->text().contains(u'&'))
        A_OK->setText(QLatin1Char('&') + A_OK->text());
    A_OK->setToolTip(GetLangText(QStringLiteral("OK.Hint")));
    // Ctrl with Return or with the keypad's Enter runs OK; adding the action to the form lets
    // these work from any field.
    A_OK->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    addAction(A_OK);
    forms::ActionButton* ok = forms::editCommandButton(A_OK, forms::EditCommand::Ok, commandBand());
    // OK takes the close button's size and stands just before it.
    ok->setFixedSize(BtnClose->maximumSize());
    auto* band = static_cast<QBoxLayout*>(commandBand()->layout());
    band->insertWidget(band->indexOf(BtnClose), ok, 0, Qt::AlignTop);
    // Enter in a field never presses a button.
    for (QPushButton* button : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(BtnClose)})
        button->setAutoDefault(false);
}

void StockForm::showEvent(QShowEvent* event)
{
    TMEM_FS_FicheModele::showEvent(event);
    // Hooked up once, at the first show, so values loaded before showing are not changes; widgets
    // and models added after that are not watched.
    if (!m_watching)
        watchForChanges();
}

void StockForm::watchForChanges()
{
    m_watching = true;
    const auto changed = [this] { m_changed = true; };
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, changed);
    for (QDateTimeEdit* edit : findChildren<QDateTimeEdit*>())
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, changed);
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        if (QAbstractItemModel* model = view->model()) {
            connect(model, &QAbstractItemModel::dataChanged, this, changed);
            connect(model, &QAbstractItemModel::rowsInserted, this, changed);
            connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        }
    }
}

bool StockForm::mayDropChanges()
{
    // With nothing changed the form closes without a question; otherwise only Yes lets it close.
    return !m_changed || AskLangQuestion(QStringLiteral("DropTypedEntryOnClose")) == ui::IDYES;
}

void StockForm::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc with the close command enabled is questioned; when the user refuses, the
    // key is swallowed so the template never sees it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && A_Fermer->isEnabled() &&
        !mayDropChanges()) {
        event->accept();
        return;
    }
    TMEM_FS_FicheModele::keyPressEvent(event);
}

void StockForm::closeEvent(QCloseEvent* event)
{
    // The title bar's close; a close the program asks for is not questioned.
    if (event->spontaneous() && !mayDropChanges()) {
        event->ignore();
        return;
    }
    TMEM_FS_FicheModele::closeEvent(event);
}

} // namespace cave::stock
