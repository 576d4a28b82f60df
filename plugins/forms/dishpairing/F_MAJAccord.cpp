/*
 * Edits one dish: its name in a line edit, and its categories and appellations in two lists, each
 * fed by a combo box of the candidates not yet picked. The window loads on its first show and then
 * moves between a browse state and an editing state through setEditing, which swaps the two sets
 * of actions and makes the name and pickers writable. Validate checks the fields, checks that a
 * new dish's name is unused, saves through TDM_AccordsPlatVin::saveDish and tells the list window;
 * Delete does the same through deleteDish and then closes. Cancel reloads the dish from the data.
 */
#include "F_MAJAccord.h"

#include "ActionButton.h"
#include "CaveMessages.h"
#include "CommandButtons.h"
#include "DM_AccordsPlatVin.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "LangMessageBox.h"
#include "MEM_FS_FicheModele.h"
#include "MessageBox.h"
#include "PictureLoader.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::dishpairing {

namespace {
const QString kSection = QStringLiteral("F_MAJAccord");
const QString kFormName = QStringLiteral("F_MAJAccord");

QString text(const char* key)
{
    return GetLangText(QLatin1String(key), kSection);
}

void report(const QString& message)
{
    reportDataError({DataErrorReport::Severity::Error, QString(), message});
}

// Reads the key stored under Qt::UserRole of each item, in list order.
QList<int> keysOf(const QListWidget* list)
{
    QList<int> keys;
    for (int r = 0; r < list->count(); ++r)
        keys << list->item(r)->data(Qt::UserRole).toInt();
    return keys;
}

// The rows of a table as (text, key), the text made of the named fields.
void fillList(QListWidget* list, const memdata::MemData& rows, const char* key, const QStringList& fields)
{
    // The list is cleared first, so an inactive table leaves it empty.
    list->clear();
    if (!rows.isActive())
        return;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList parts;
        for (const QString& f : fields)
            parts << rows.rowValue(r, rows.fieldIndex(f)).toString();
        // The shown text is the fields joined by an em dash; the list becomes the owner of each
        // item.
        auto* item = new QListWidgetItem(parts.join(QStringLiteral(" — ")), list);
        item->setData(Qt::UserRole, rows.rowValue(r, rows.fieldIndex(QLatin1String(key))));
    }
}
} // namespace

TF_MAJAccord::TF_MAJAccord(TDM_AccordsPlatVin& data, int mode, int key, QWidget* listWindow)
    : QDialog(listWindow), m_data(data), m_mode(mode), m_key(key), m_listWindow(listWindow)
{
    setObjectName(kFormName);
    setMinimumSize(755, 630);
    setWindowTitle(text("UpdateFormTitle"));
    m_commands = forms::addRecordCommandBar(this,
                                            {[this] { A_NouveauExecute(); },
                                             [this] {
                                                 // Modify does nothing while the shown dish is new
                                                 // and unsaved, with a null key.
                                                 if (!m_dishKey.isNull())
                                                     setEditing(true);
                                             },
                                             [this] { A_SupprimerExecute(); }, [this] { A_AnnulerExecute(); },
                                             [this] { A_ValiderExecute(); }, [this] { reject(); }},
                                            kSection,
                                            {&A_Nouveau, &A_Modifier, &A_Supprimer, &A_Annuler, &A_Valider, &A_Fermer});
    // These link actions are created here; buildLinks gives them names, icons and texts and puts
    // them on tool buttons.
    A_Categ_Ajouter = new QAction(this);
    A_Categ_Supprimer = new QAction(this);
    A_App_Ajouter = new QAction(this);
    A_App_Supprimer = new QAction(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("PLAT_NOM"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(text("UpdateFormTitle"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(new QLabel(text("Receipe"), this));
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(text("ReceipeCategory"), this));
    layout->addWidget(buildLinks("Categ", m_categories, m_categoryPicker, A_Categ_Ajouter, A_Categ_Supprimer), 1);
    layout->addWidget(new QLabel(text("Appellation"), this));
    // The stretch factors 1 and 2 give the appellation list twice the extra height of the category
    // list.
    layout->addWidget(buildLinks("App", m_appellations, m_appellationPicker, A_App_Ajouter, A_App_Supprimer), 2);
    layout->addWidget(m_commands);
    connect(A_Categ_Ajouter, &QAction::triggered, this, [this] { addLink(m_categories, m_categoryPicker); });
    connect(A_App_Ajouter, &QAction::triggered, this, [this] { addLink(m_appellations, m_appellationPicker); });
    connect(A_Categ_Supprimer, &QAction::triggered, this,
            [this] { removeLink(m_categories, QStringLiteral("ConfirmDeleteCategory"), kSection); });
    connect(A_App_Supprimer, &QAction::triggered, this, [this] {
        // The confirmation for removing an appellation comes from the "F_Origins" language
        // section, not from this form's section.
        removeLink(m_appellations, QStringLiteral("ConfirmDeleteAppellation"), QStringLiteral("F_Origins"));
    });
    ui::keepWindowPlacement(*this, kFormName);
}

// `list` and `picker` are out parameters: the widgets made here are stored into the caller's
// members, so m_categories, m_appellations and both pickers exist only after both calls in the
// constructor.
QWidget* TF_MAJAccord::buildLinks(const char* name, QListWidget*& list, QComboBox*& picker, QAction* add,
                                  QAction* remove)
{
    const QString n = QLatin1String(name);
    add->setObjectName(QStringLiteral("A_") + n + QStringLiteral("_Ajouter"));
    remove->setObjectName(QStringLiteral("A_") + n + QStringLiteral("_Supprimer"));
    add->setIcon(ui::loadGlyph(forms::TMEM_FS_FicheModele::imagePath(QStringLiteral("arrow_down_blue24.bmp"))));
    remove->setIcon(ui::loadGlyph(forms::TMEM_FS_FicheModele::imagePath(QStringLiteral("delete2.bmp"))));
    add->setText(text("Add"));
    remove->setText(text("Remove"));
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    picker = new QComboBox(box);
    picker->setObjectName(QStringLiteral("CB_") + n);
    list = new QListWidget(box);
    list->setObjectName(QStringLiteral("LB_") + n);
    auto* addButton = new QToolButton(box);
    addButton->setDefaultAction(add);
    addButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* removeButton = new QToolButton(box);
    removeButton->setDefaultAction(remove);
    removeButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The picker and Add sit on row 0, the list and Remove (at the top) on row 1; only column 0
    // stretches.
    grid->addWidget(picker, 0, 0);
    grid->addWidget(addButton, 0, 1);
    grid->addWidget(list, 1, 0);
    grid->addWidget(removeButton, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    return box;
}

void TF_MAJAccord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens only on the first show, so showing the window again keeps the current edits.
    if (m_loaded)
        return;
    m_loaded = true;
    loadDish();
    // In mode 1 the loaded fields are cleared and a blank new dish starts in the editing state.
    if (m_mode == 1)
        A_NouveauExecute();
}

void TF_MAJAccord::loadDish()
{
    try {
        // The candidates are read before the dish. A DataError is reported, and the form is still
        // filled from whatever the tables hold.
        m_data.loadCandidates();
        m_data.loadDish(m_key);
    } catch (const DataError& e) {
        report(QString::fromUtf8(e.what()));
    }
    const memdata::MemData& dish = m_data.MD_F_Accord;
    // If there is no active table or no row, the key becomes null and the window behaves as for a
    // new dish.
    const bool has = dish.isActive() && !dish.isEmpty();
    m_dishKey = has ? dish.value(QStringLiteral("PLAT_IDX")) : QVariant();
    m_name->setText(has ? dish.asString(QStringLiteral("PLAT_NOM")) : QString());
    // The links are shown before the pickers are filled, because fillPickers leaves out the keys
    // already in the lists.
    showLinks();
    // Loading always ends in the browse state.
    setEditing(false);
}

void TF_MAJAccord::showLinks()
{
    fillList(m_categories, m_data.MD_F_L_CategPlat, "PLC_IDX", {QStringLiteral("PLC_NOM")});
    fillList(m_appellations, m_data.MD_F_Appellations, "APP_IDX",
             {QStringLiteral("APP_NOM_APPELLATION"), QStringLiteral("REG_NOM"), QStringLiteral("PAY_NOM")});
    fillPickers();
}

// Candidates are those not picked yet.
void TF_MAJAccord::fillPickers()
{
    // Each entry pairs a picker with its candidate table, key field, display fields and the list
    // whose keys are left out.
    const struct {
        QComboBox* picker;
        const memdata::MemData* rows;
        const char* key;
        QStringList fields;
        QListWidget* picked;
    } pickers[] = {
        {m_categoryPicker, &m_data.MD_F_L_PlatCateg, "PLC_IDX", {QStringLiteral("PLC_NOM")}, m_categories},
        {m_appellationPicker,
         &m_data.MD_Liste_App,
         "APP_IDX",
         {QStringLiteral("APP_NOM_APPELLATION"), QStringLiteral("REG_NOM"), QStringLiteral("PAY_NOM")},
         m_appellations},
    };
    for (const auto& p : pickers) {
        p.picker->clear();
        if (!p.rows->isActive())
            continue;
        const QList<int> picked = keysOf(p.picked);
        for (int r = 0; r < p.rows->recordCount(); ++r) {
            const QVariant key = p.rows->rowValue(r, p.rows->fieldIndex(QLatin1String(p.key)));
            // For example, if category 4 is already in m_categories, the candidate row with
            // PLC_IDX 4 is not offered.
            if (picked.contains(key.toInt()))
                continue;
            QStringList parts;
            for (const QString& f : p.fields)
                parts << p.rows->rowValue(r, p.rows->fieldIndex(f)).toString();
            p.picker->addItem(parts.join(QStringLiteral(" — ")), key);
        }
    }
}

void TF_MAJAccord::setEditing(bool on)
{
    m_editing = on;
    // Editing shows Cancel, Validate and the link actions and hides New, Modify, Delete and Close;
    // the browse state does the reverse.
    for (QAction* a : {A_Annuler, A_Valider, A_Categ_Ajouter, A_Categ_Supprimer, A_App_Ajouter, A_App_Supprimer}) {
        a->setVisible(on);
        a->setEnabled(on);
    }
    for (QAction* a : {A_Nouveau, A_Modifier, A_Supprimer, A_Fermer}) {
        a->setVisible(!on);
        a->setEnabled(!on);
    }
    m_name->setReadOnly(!on);
    m_categoryPicker->setEnabled(on);
    m_appellationPicker->setEnabled(on);
}

void TF_MAJAccord::addLink(QListWidget* list, QComboBox* picker)
{
    // Nothing happens without a chosen entry or when the key is already listed. Otherwise the
    // entry moves from the picker to the list, so it cannot be offered twice.
    if (picker->currentIndex() < 0)
        return;
    const QVariant key = picker->currentData();
    if (keysOf(list).contains(key.toInt()))
        return;
    auto* item = new QListWidgetItem(picker->currentText(), list);
    item->setData(Qt::UserRole, key);
    picker->removeItem(picker->currentIndex());
}

void TF_MAJAccord::removeLink(QListWidget* list, const QString& question, const QString& section)
{
    if (!list->currentItem())
        return;
    // Only a Yes answer removes the link; the pickers are then rebuilt so the removed entry
    // becomes a candidate again.
    if (AskLangQuestion(question, {}, section) != ui::IDYES)
        return;
    delete list->takeItem(list->currentRow());
    fillPickers();
}

void TF_MAJAccord::A_NouveauExecute()
{
    // A null key makes the next Validate insert a new dish.
    m_dishKey = QVariant();
    m_name->clear();
    m_categories->clear();
    m_appellations->clear();
    fillPickers();
    setEditing(true);
}

void TF_MAJAccord::A_ValiderExecute()
{
    // Validate does nothing outside the editing state.
    if (!m_editing)
        return;
    Dish dish{m_dishKey, m_name->text(), keysOf(m_categories), keysOf(m_appellations)};
    // A non-blank name, at least one category and at least one appellation are all required.
    if (dish.name.trimmed().isEmpty() || dish.categories.isEmpty() || dish.appellations.isEmpty()) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("AllFieldsRequired"), {}, kSection);
        return;
    }
    // Only a new dish's name is checked against the existing dishes.
    if (dish.key.isNull()) {
        const Result<bool> exists = m_data.nameExists(dish.name);
        // If the name query fails, the error is reported and nothing is saved.
        if (!exists) {
            report(exists.error());
            return;
        }
        if (exists.value()) {
            ShowLangMessage(ui::mb::IconError, QStringLiteral("ReceipeCategoryAlreadyExists"), {}, kSection);
            return;
        }
    }
    const Result<int> saved = m_data.saveDish(dish);
    if (!saved) {
        report(saved.error());
        return;
    }
    m_dishKey = saved.value();
    // Keeping the saved key in m_key as well makes a later Cancel reload this saved dish and not
    // the one the window opened with (-1 for a new dish).
    m_key = saved.value();
    setEditing(false);
    notifyList();
}

void TF_MAJAccord::A_AnnulerExecute()
{
    // Cancel rereads the dish with m_key from the data, which drops any unsaved changes to the
    // name and lists.
    m_mode = 0;
    loadDish();
}

void TF_MAJAccord::A_SupprimerExecute()
{
    // A new dish that was never saved has nothing to delete.
    if (m_dishKey.isNull())
        return;
    if (AskLangQuestion(QStringLiteral("ConfirmeDeleteReceipe"), {}, kSection) != ui::IDYES)
        return;
    // If the delete fails, the error is reported and the window stays open.
    if (const Status deleted = m_data.deleteDish(m_dishKey.toInt()); !deleted) {
        report(deleted.error());
        return;
    }
    notifyList();
    // The list is told before the window closes with Accepted.
    accept();
}

void TF_MAJAccord::notifyList()
{
    // The list window reloads when it gets RefreshData in its customEvent.
    if (m_listWindow)
        win::postCaveMessage(m_listWindow, win::CaveMessage::RefreshData);
}

void TF_MAJAccord::done(int result)
{
    // Closing by any way other than Accepted while editing only leaves the editing state; nothing
    // is saved.
    if (m_editing && result != QDialog::Accepted) {
        // Closing drops the pending edit, as cancelling does.
        setEditing(false);
    }
    QDialog::done(result);
}

} // namespace cave::dishpairing
