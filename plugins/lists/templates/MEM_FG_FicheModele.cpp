/*
 * Builds the grid-form template on top of the sheet form. The constructor creates the in-memory
 * table, its data source and the edit grid, five command actions with design captions, the title
 * band and a strip of buttons in the command band. FormCreate swaps in the language texts and
 * pictures and places the buttons again. Each data-source state change reruns DS_ListeStateChange,
 * which shows either the browsing commands with close, or cancel and post, and stamps the row
 * mark. The command handlers move the grid's cell editor and the data source through append, edit,
 * post, cancel and delete.
 */
#include "MEM_FG_FicheModele.h"

#include "ActionButton.h"
#include "DataSource.h"
#include "EditCommands.h"
#include "EditGrid.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "NumberRefusalBox.h"
#include "PictureLoader.h"
#include "RecordEditModel.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace cave::forms {

namespace {
const QString kMarkField = QStringLiteral("md_action_record");
const QString kInsertMark = QStringLiteral("I");
const QString kUpdateMark = QStringLiteral("U");
constexpr int kTitleBandHeight = 52;
const QSize kCommandButtonSize(100, 38);
constexpr int kCommandButtonGap = 13;
} // namespace

// Each object is built over the previous one, and the members' declaration order keeps the
// initialisation in that sequence.
TMEM_FG_FicheModele::TMEM_FG_FicheModele(const QString& formName, QWidget* parent)
    : TMEM_FS_FicheModele(formName, parent), MD_Liste(new memdata::MemData(this)),
      DS_Liste(new ui::DataSource(MD_Liste, this)), DBG_Liste(new ui::EditGrid(DS_Liste, this))
{
    MD_Liste->setObjectName(QStringLiteral("MD_Liste"));
    DS_Liste->setObjectName(QStringLiteral("DS_Liste"));
    DBG_Liste->setObjectName(QStringLiteral("DBG_Liste"));
    // These are design captions only; FormCreate replaces them with the language's captions.
    A_Nouveau = addCommand(EditCommand::New, "Créer", &TMEM_FG_FicheModele::A_NouveauExecute);
    A_Supprimer = addCommand(EditCommand::Delete, "Supprimer", &TMEM_FG_FicheModele::A_SupprimerExecute);
    A_Modifier = addCommand(EditCommand::Edit, "Modifier", &TMEM_FG_FicheModele::A_ModifierExecute);
    A_Annuler = addCommand(EditCommand::Cancel, "Annuler", &TMEM_FG_FicheModele::A_AnnulerExecute);
    A_Valider = addCommand(EditCommand::Post, "Valider", &TMEM_FG_FicheModele::A_ValiderExecute);
    buildTitleBand();
    // The title band was added first, so it sits above the grid, and the grid takes the extra
    // height.
    clientArea()->addWidget(DBG_Liste, 1);
    buildCommandButtons();
    connect(DS_Liste, &ui::DataSource::stateChanged, this, &TMEM_FG_FicheModele::DS_ListeStateChange);
    connect(DBG_Liste, &QAbstractItemView::doubleClicked, this, &TMEM_FG_FicheModele::DBG_ListeDblClick);
    // Told once the cell editor has closed, never from inside its commit.
    connect(DBG_Liste->editModel(), &ui::RecordEditModel::valueRefused, this, &TMEM_FG_FicheModele::tellRefusedValue,
            Qt::QueuedConnection);
    // Sets the commands for the table while it is still inactive: all five are hidden and off, and
    // close is shown.
    DS_ListeStateChange();
}

TMEM_FG_FicheModele::~TMEM_FG_FicheModele() = default;

QAction* TMEM_FG_FicheModele::addCommand(EditCommand command, const char* designCaption,
                                         void (TMEM_FG_FicheModele::*run)())
{
    auto* action = new QAction(QString::fromUtf8(designCaption), this);
    action->setObjectName(QLatin1String(editCommandSpec(command).action));
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    return action;
}

std::array<std::pair<EditCommand, QAction*>, 5> TMEM_FG_FicheModele::editingCommands() const
{
    return {{{EditCommand::New, A_Nouveau},
             {EditCommand::Edit, A_Modifier},
             {EditCommand::Delete, A_Supprimer},
             {EditCommand::Cancel, A_Annuler},
             {EditCommand::Post, A_Valider}}};
}

void TMEM_FG_FicheModele::buildTitleBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("Panel2"));
    band->setFixedHeight(kTitleBandHeight);
    Image1 = new QLabel(band);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(9, 2, 48, 48);
    Image1->setAlignment(Qt::AlignCenter);
    TxtTitleDlgOptions = new QLabel(band);
    TxtTitleDlgOptions->setObjectName(QStringLiteral("TxtTitleDlgOptions"));
    QFont bold = TxtTitleDlgOptions->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    TxtTitleDlgOptions->setFont(bold);
    TxtTitleDlgOptions->setGeometry(72, 11, 540, 28);
    clientArea()->addWidget(band);
}

void TMEM_FG_FicheModele::buildCommandButtons()
{
    m_buttonStrip = new QWidget(commandBand());
    int i = 0;
    // Buttons 0 to 4 get new, edit, delete, cancel and post, in the order of editingCommands.
    for (const auto& [command, action] : editingCommands())
        m_buttons[i++] = editCommandButton(action, command, m_buttonStrip);
    // Relies on the base class's QHBoxLayout; index 0 puts the strip to the left of the stretch
    // and the close button.
    static_cast<QHBoxLayout*>(commandBand()->layout())->insertWidget(0, m_buttonStrip, 0, Qt::AlignTop);
    // Tab order: new, edit, delete, post, cancel, close.
    setTabOrder(m_buttons[0], m_buttons[1]);
    setTabOrder(m_buttons[1], m_buttons[2]);
    // Index 4 is post and index 3 is cancel, so post comes before cancel.
    setTabOrder(m_buttons[2], m_buttons[4]);
    setTabOrder(m_buttons[4], m_buttons[3]);
    setTabOrder(m_buttons[3], BtnClose);
    placeCommandButtons();
}

void TMEM_FG_FicheModele::placeCommandButtons()
{
    // Fixed places, hidden or not, so cancel and post always stand where
    // they stand; a caption longer than the design width widens its button.
    int left = 0;
    for (ActionButton* button : m_buttons) {
        // A caption needing 130 pixels makes a 130-pixel button, and the next button starts at
        // 143.
        const int width = std::max(kCommandButtonSize.width(), button->sizeHint().width());
        button->setGeometry(left, 0, width, kCommandButtonSize.height());
        left += width + kCommandButtonGap;
    }
    // Five buttons at the design width give 5 × 113 − 13 = 552 pixels.
    m_buttonStrip->setFixedSize(left - kCommandButtonGap, kCommandButtonSize.height());
}

bool TMEM_FG_FicheModele::FormCreate()
{
    if (!TMEM_FS_FicheModele::FormCreate())
        return false;
    // Both texts come from the form's own language section.
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), formName()));
    TxtTitleDlgOptions->setText(GetLangText(QStringLiteral("TxtTitleDlgOptions"), formName()));
    for (const auto& [command, action] : editingCommands())
        describeEditCommand(action, command, CommandSize::Large);
    Image1->setPixmap(ui::loadPicture(imagePath(QStringLiteral("params32x32.bmp"))));
    // The buttons are placed again because the language captions may be wider than the design
    // ones.
    placeCommandButtons();
    return true;
}

void TMEM_FG_FicheModele::setColumns(const QList<ui::GridColumn>& columns)
{
    DBG_Liste->setColumns(columns);
}

bool TMEM_FG_FicheModele::CanDeleteRow()
{
    return true;
}

bool TMEM_FG_FicheModele::IsRowInUse()
{
    return false;
}

void TMEM_FG_FicheModele::A_NouveauExecute()
{
    DBG_Liste->finishEditing();
    // The grid is focused on the new row only when the append succeeded.
    if (DS_Liste->append()) {
        DBG_Liste->setFocus();
        DBG_Liste->focusCurrentRow();
    }
}

void TMEM_FG_FicheModele::A_ModifierExecute()
{
    if (!DS_Liste->edit(DBG_Liste->highlightedRow()))
        return;
    // Typing goes into the highlighted cell (or the row's first editable
    // one) once the grid shows the row in edit.
    DBG_Liste->setFocus();
    // Deferred to the next pass of the event loop; the guard drops the step if the edit ended in
    // the meantime.
    QTimer::singleShot(0, DBG_Liste, [this] {
        if (!DS_Liste->isEditing())
            return;
        const QModelIndex current = DBG_Liste->currentIndex();
        if (!(current.flags() & Qt::ItemIsEditable) || DBG_Liste->isColumnHidden(current.column()))
            DBG_Liste->focusCurrentRow();
        // Opens the cell editor on the current cell, which was first moved if it was hidden or
        // read-only.
        DBG_Liste->edit(DBG_Liste->currentIndex());
    });
}

void TMEM_FG_FicheModele::A_ValiderExecute()
{
    // The row is posted only when finishEditing answers true.
    if (DBG_Liste->finishEditing())
        DS_Liste->post();
}

void TMEM_FG_FicheModele::A_AnnulerExecute()
{
    DBG_Liste->discardEditing();
    DS_Liste->cancel();
}

void TMEM_FG_FicheModele::A_SupprimerExecute()
{
    // The highlighted row is the one the questions are about and the one deleted.
    if (MD_Liste->isEmpty() || !DS_Liste->moveToRow(DBG_Liste->highlightedRow()))
        return;
    // The default value is trimmed and read as an integer: " 1" blocks the delete, while "1.0"
    // reads as 0 and does not.
    if (!DefaultFieldName.isEmpty() && MD_Liste->hasField(DefaultFieldName) &&
        MD_Liste->value(DefaultFieldName).toString().trimmed().toInt() == 1) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("CanNotDeleteDefautParam"));
        return;
    }
    // The questions come in order: the confirmation first, then the in-use question only when
    // IsRowInUse says so, and CanDeleteRow has the last word.
    if (AskLangQuestion(QStringLiteral("ConfirmDeleteRecord")) != ui::IDYES)
        return;
    if (IsRowInUse() && AskLangQuestion(QStringLiteral("ParamIsUsedInAlcoholForm")) != ui::IDYES)
        return;
    if (CanDeleteRow())
        DS_Liste->deleteRecord();
}

void TMEM_FG_FicheModele::DS_ListeStateChange()
{
    QAction* browsing[] = {A_Nouveau, A_Modifier, A_Supprimer};
    QAction* editingCommands[] = {A_Annuler, A_Valider};
    // With no open table, only close is offered.
    if (!MD_Liste->isActive()) {
        for (QAction* a : browsing)
            a->setEnabled(false), a->setVisible(false);
        for (QAction* a : editingCommands)
            a->setEnabled(false), a->setVisible(false);
        A_Fermer->setEnabled(true);
        A_Fermer->setVisible(true);
        return;
    }
    const memdata::DataSetState state = DS_Liste->state();
    const bool editing = DS_Liste->isEditing();
    // While editing, cancel and post are shown and new, edit, delete and close are hidden;
    // otherwise it is the reverse.
    for (QAction* a : editingCommands)
        a->setEnabled(editing), a->setVisible(editing);
    for (QAction* a : browsing)
        a->setEnabled(!editing), a->setVisible(!editing);
    A_Fermer->setEnabled(!editing);
    A_Fermer->setVisible(!editing);
    if (!MD_Liste->hasField(kMarkField))
        return;
    // An Edit state on a row already marked "I" leaves it at "I"; any other edited row becomes
    // "U".
    if (state == memdata::DataSetState::Insert)
        MD_Liste->setValue(kMarkField, kInsertMark);
    else if (state == memdata::DataSetState::Edit && MD_Liste->asString(kMarkField) != kInsertMark)
        MD_Liste->setValue(kMarkField, kUpdateMark);
}

void TMEM_FG_FicheModele::tellRefusedValue(const QModelIndex& index, const QString& text)
{
    // The refusal reason is worked out again from the typed text against the column's number
    // rules.
    const NumberColumn column = DBG_Liste->editModel()->numberColumn(index.column());
    ShowNumberRefusal(text, fitNumber(text, column).refusal, column);
}

void TMEM_FG_FicheModele::DBG_ListeDblClick()
{
    // Acts only outside editing, so a double click inside the edited row does not start the edit
    // again.
    if (!DS_Liste->isEditing())
        A_Modifier->trigger();
}

void TMEM_FG_FicheModele::closeEvent(QCloseEvent* event)
{
    if (DS_Liste->isEditing()) {
        DBG_Liste->finishEditing();
        // Any answer but yes ignores the close and keeps the row in edit; yes cancels the row, and
        // then the sheet form closes.
        if (AskLangQuestion(QStringLiteral("CancelPendingRowOnClose")) != ui::IDYES) {
            event->ignore();
            return;
        }
        DS_Liste->cancel();
    }
    TMEM_FS_FicheModele::closeEvent(event);
}

} // namespace cave::forms
