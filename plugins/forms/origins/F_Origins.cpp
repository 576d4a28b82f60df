/*
 * Builds the origins window from three columns, each a list with add, edit and delete buttons,
 * plus a Select action shown only in pick mode. The lists cascade: choosing a country reloads its
 * regions, choosing a region reloads its appellations, and the last step updates the buttons. fill
 * blocks list signals, so the Load functions chain the lower levels themselves. Each change goes
 * through TDM_Origins, after which the changed level is reloaded, selecting the affected row where
 * there is one. On first show the caller's presets are selected level by level, and Select closes
 * the dialog with the chosen keys as its answer.
 */
#include "F_Origins.h"

#include "ActionButton.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "F_MAJ_App.h"
#include "LangMessageBox.h"
#include "MessageBox.h"
#include "PictureLoader.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cave::origins {

namespace {
const QString kSection = QStringLiteral("F_Origins");
const QString kDialogSection = QStringLiteral("F_MAJ_App");

struct LevelTexts {
    const char* caption;   // list caption
    const char* newTitle;  // name dialog, adding
    const char* editTitle; // name dialog, renaming
    const char* label;     // name dialog label
    const char* inUse;     // refused: wines use it
    const char* confirm;   // delete question
    const char* keyField;
    const char* nameField;
    const char* answer; // part of the pick answer
};

// Indexed by Level like the columns. The first six entries are language keys, keyField and
// nameField are columns of the loaded lists, and answer is the prefix of the key in the pick
// answer.
const LevelTexts kTexts[] = {
    {"Country", "NewCountry", "EditCountry", "CountryName", "CountryIsUsedInCellarForm", "ConfirmDeleteCountry",
     "PAY_IDX", "PAY_NOM", "p="},
    {"Region", "NewRegion", "EditRegion", "RegionName", "RegionIsUsedInCellarForm", "ConfirmDeleteRegion", "REG_IDX",
     "REG_NOM", "r="},
    {"Appellation", "NewAppellation", "EditAppellation", "AppellationName", "AppellationIsUsedInCellarForm",
     "ConfirmDeleteAppellation", "APP_IDX", "APP_NOM_APPELLATION", "a="},
};

QString text(const char* key, const QString& section = kSection)
{
    return GetLangText(QLatin1String(key), section);
}

void report(const QString& message)
{
    reportDataError({DataErrorReport::Severity::Error, QString(), message});
}
} // namespace

TF_Origins::TF_Origins(TDM_Origins& data, QWidget* parent)
    : TMEM_FS_FicheModele(QStringLiteral("F_Origins"), parent), m_data(data)
{
    setMinimumSize(797, 530);
    resize(797, 530);
    // Levels are set before buildColumn, which reads them for the caption text and for the level
    // each button passes to its handler.
    m_columns[0].level = Level::Country;
    m_columns[1].level = Level::Region;
    m_columns[2].level = Level::Appellation;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(buildColumn(m_columns[0], "LB_Pays"));
    row->addWidget(buildColumn(m_columns[1], "LB_Region"));
    row->addWidget(buildColumn(m_columns[2], "LB_Appellation"));
    clientArea()->addLayout(row);

    A_Select = new QAction(this);
    A_Select->setObjectName(QStringLiteral("A_Select"));
    connect(A_Select, &QAction::triggered, this, &TF_Origins::A_SelectExecute);
    BtnSelect = new forms::ActionButton(A_Select, commandBand());
    BtnSelect->setObjectName(QStringLiteral("BtnSelect"));
    BtnSelect->setFixedSize(120, 38);
    auto* band = static_cast<QBoxLayout*>(commandBand()->layout());
    // The Select button is inserted at position 0, ahead of the command band's other widgets.
    band->insertWidget(0, BtnSelect, 0, Qt::AlignTop);

    // Connected only once every list exists, so a selection change runs the cascade from that
    // level down.
    connect(column(Level::Country).list, &QListWidget::currentRowChanged, this, [this] { LoadRegionList(); });
    connect(column(Level::Region).list, &QListWidget::currentRowChanged, this, [this] { LoadAppellationList(); });
    connect(column(Level::Appellation).list, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
}

QWidget* TF_Origins::buildColumn(Column& c, const char* name)
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(text(kTexts[int(c.level)].caption), box);
    caption->setObjectName(QLatin1String(name) + QStringLiteral("_Caption"));
    c.list = new QListWidget(box);
    c.list->setObjectName(QLatin1String(name));
    auto* buttons = new QHBoxLayout;
    // Each button gets an object name such as "LB_Pays_LittleBtnAdd" and calls its handler with
    // the column's level, captured by value when the button is made.
    const auto button = [&](const char* kind, void (TF_Origins::*run)(Level)) {
        auto* b = new QPushButton(text(kind), box);
        b->setObjectName(QLatin1String(name) + QLatin1Char('_') + QLatin1String(kind));
        connect(b, &QPushButton::clicked, this, [this, run, level = c.level] { (this->*run)(level); });
        buttons->addWidget(b);
        return b;
    };
    c.add = button("LittleBtnAdd", &TF_Origins::addItem);
    c.edit = button("LittleBtnEdit", &TF_Origins::editItem);
    c.remove = button("LittleBtnDelete", &TF_Origins::deleteItem);
    layout->addWidget(caption);
    layout->addWidget(c.list, 1);
    layout->addLayout(buttons);
    return box;
}

bool TF_Origins::FormCreate()
{
    // If the base form fails, nothing is loaded; the answer is cleared so that the window has none
    // until Select sets one.
    if (!TMEM_FS_FicheModele::FormCreate())
        return false;
    setWindowTitle(text("FormTitle"));
    A_Select->setText(text("Select"));
    A_Select->setIcon(ui::loadGlyph(imagePath(QStringLiteral("select32x32.bmp"))));
    LoadCountryList();
    m_answer.clear();
    return true;
}

void TF_Origins::setPresets(const QString& country, const QString& region, const QString& appellation)
{
    m_presets[0] = country;
    m_presets[1] = region;
    m_presets[2] = appellation;
}

void TF_Origins::showEvent(QShowEvent* event)
{
    TMEM_FS_FicheModele::showEvent(event);
    // Everything below runs on the first show only, so later shows keep the user's selection.
    if (m_shown)
        return;
    m_shown = true;
    A_Select->setVisible(m_pickMode);
    A_Select->setEnabled(m_pickMode);
    // setCurrentItem in applyPreset is not signal-blocked, so selecting the country loads its
    // regions before the region preset is looked up. A preset that is not found stops the levels
    // below it.
    for (Level level : {Level::Country, Level::Region, Level::Appellation}) {
        if (!applyPreset(level, m_presets[int(level)]))
            break;
    }
    column(Level::Country).list->setFocus();
}

// Selects the first item named as the preset's row; false when none is.
bool TF_Origins::applyPreset(Level level, const QString& key)
{
    QListWidget* list = column(level).list;
    if (key.isEmpty() || list->count() == 0)
        return false;
    // The key is turned into a name through the database and matched against the list's text, not
    // its stored key; key text that is not a number becomes 0.
    const Result<QString> name = m_data.nameOf(level, key.toInt());
    if (!name)
        return false;
    const QList<QListWidgetItem*> found = list->findItems(name.value(), Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.first());
    return true;
}

QVariant TF_Origins::selectedKey(Level level) const
{
    // A null variant when the level has no current row, which updateButtons and the handlers take
    // as "nothing chosen".
    const QListWidgetItem* item = m_columns[int(level)].list->currentItem();
    return item ? item->data(Qt::UserRole) : QVariant();
}

void TF_Origins::fill(Level level, int selectKey)
{
    QListWidget* list = column(level).list;
    const memdata::MemData& rows = m_data.list(level);
    const LevelTexts& t = kTexts[int(level)];
    // Signals are blocked so that clearing and setting the row don't start the cascade; the
    // callers load the lower levels themselves.
    const QSignalBlocker block(list);
    list->clear();
    // An inactive table leaves the list empty.
    if (rows.isActive()) {
        const int key = rows.fieldIndex(QLatin1String(t.keyField));
        const int name = rows.fieldIndex(QLatin1String(t.nameField));
        for (int r = 0; r < rows.recordCount(); ++r) {
            auto* item = new QListWidgetItem(rows.rowValue(r, name).toString(), list);
            item->setData(Qt::UserRole, rows.rowValue(r, key));
        }
    }
    // The row holding selectKey is chosen, otherwise the first row, otherwise none: with keys 4, 9
    // and 12 and selectKey 9, row 1 becomes current; with selectKey -1, row 0 does.
    int at = list->count() > 0 ? 0 : -1;
    for (int r = 0; selectKey >= 0 && r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toInt() == selectKey)
            at = r;
    list->setCurrentRow(at);
}

void TF_Origins::load(Level level, int selectKey)
{
    // Regions load under the selected country and appellations under the selected region. A
    // DataError is reported, and the list is still filled from whatever the table holds.
    try {
        if (level == Level::Country)
            m_data.loadCountries();
        else if (level == Level::Region)
            m_data.loadRegions(selectedKey(Level::Country).toInt());
        else
            m_data.loadAppellations(selectedKey(Level::Region).toInt());
    } catch (const DataError& e) {
        report(QString::fromUtf8(e.what()));
    }
    fill(level, selectKey);
}

void TF_Origins::LoadCountryList(int selectKey)
{
    load(Level::Country, selectKey);
    LoadRegionList();
}

void TF_Origins::LoadRegionList(int selectKey)
{
    // Both lower lists are emptied first, so with no country chosen they stay empty and the
    // buttons show it.
    column(Level::Region).list->clear();
    column(Level::Appellation).list->clear();
    if (column(Level::Country).list->currentItem())
        load(Level::Region, selectKey);
    LoadAppellationList();
}

void TF_Origins::LoadAppellationList(int selectKey)
{
    column(Level::Appellation).list->clear();
    if (column(Level::Region).list->currentItem())
        load(Level::Appellation, selectKey);
    updateButtons();
}

// Each list is added to only under a chosen parent; edit and delete need a row.
void TF_Origins::updateButtons()
{
    // With a country chosen but no region, for example, the region column can add but can't edit
    // or delete, and the appellation column can do none of the three.
    for (Column& c : m_columns) {
        const bool hasParent = c.level == Level::Country ||
                               !selectedKey(c.level == Level::Region ? Level::Country : Level::Region).isNull();
        const bool hasRow = !selectedKey(c.level).isNull();
        c.add->setEnabled(hasParent);
        c.edit->setEnabled(hasRow);
        c.remove->setEnabled(hasRow);
    }
}

void TF_Origins::addItem(Level level)
{
    const LevelTexts& t = kTexts[int(level)];
    // Countries pass 0, which add ignores; with no selected parent nothing happens.
    const QVariant parent = level == Level::Country  ? QVariant(0)
                            : level == Level::Region ? selectedKey(Level::Country)
                                                     : selectedKey(Level::Region);
    if (parent.isNull())
        return;
    TF_MAJ_App dialog(this);
    dialog.setTexts(text(t.newTitle, kDialogSection), text(t.label, kDialogSection));
    const bool ok = dialog.exec() == QDialog::Accepted;
    int newKey = -1;
    if (ok) {
        const Result<int> key = m_data.add(level, dialog.name(), parent.toInt());
        if (key)
            newKey = key.value();
        else
            report(key.error());
    }
    // After a successful add the level reloads with the new row selected; if add failed, newKey is
    // still -1 and the first row is chosen. A cancelled region add still reloads the current
    // region's appellations, while a cancelled country or appellation add reloads nothing.
    if (level == Level::Country && ok)
        LoadCountryList(newKey);
    else if (level == Level::Region)
        ok ? LoadRegionList(newKey) : LoadAppellationList();
    else if (ok)
        LoadAppellationList(newKey);
}

void TF_Origins::editItem(Level level)
{
    const LevelTexts& t = kTexts[int(level)];
    const QVariant key = selectedKey(level);
    if (key.isNull())
        return;
    TF_MAJ_App dialog(this);
    dialog.setTexts(text(t.editTitle, kDialogSection), text(t.label, kDialogSection),
                    column(level).list->currentItem()->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const Status done = m_data.rename(level, key.toInt(), dialog.name()); !done)
        report(done.error());
    // The level is reloaded with the edited key selected whether or not the rename succeeded.
    if (level == Level::Country)
        LoadCountryList(key.toInt());
    else if (level == Level::Region)
        LoadRegionList(key.toInt());
    else
        LoadAppellationList(key.toInt());
}

void TF_Origins::deleteItem(Level level)
{
    const LevelTexts& t = kTexts[int(level)];
    const QVariant key = selectedKey(level);
    if (key.isNull())
        return;
    // A failed check is reported and ends the delete, and every refusal shows its message and
    // returns, so only DeleteRefusal::None reaches the question.
    const Result<DeleteRefusal> refusal = m_data.checkDelete(level, key.toInt());
    if (!refusal) {
        report(refusal.error());
        return;
    }
    switch (refusal.value()) {
    case DeleteRefusal::None:
        break;
    case DeleteRefusal::UsedByWines:
        ShowLangMessage(ui::mb::IconWarning, QLatin1String(t.inUse), {}, kSection);
        return;
    case DeleteRefusal::DefaultRow:
        ShowLangMessage(ui::mb::IconError, QStringLiteral("CanNotDeleteDefautParam"));
        return;
    case DeleteRefusal::UsedByPairings:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("OriginIsUsedInPairings"), {}, kSection);
        return;
    case DeleteRefusal::UsedByProducers:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("OriginIsUsedByProducers"), {}, kSection);
        return;
    case DeleteRefusal::HasSubRegions:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("OriginHasSubRegions"), {}, kSection);
        return;
    }
    // Nothing is deleted unless the answer is yes.
    if (AskLangQuestion(QLatin1String(t.confirm), {}, kSection) != ui::IDYES)
        return;
    if (const Status done = m_data.remove(level, key.toInt()); !done)
        report(done.error());
    // The level reloads with no key, so its first remaining row is selected and the levels below
    // follow it.
    if (level == Level::Country)
        LoadCountryList();
    else if (level == Level::Region)
        LoadRegionList();
    else
        LoadAppellationList();
}

void TF_Origins::A_SelectExecute()
{
    // Takes each level that has a selected row, giving "p=3;r=12" when no appellation is chosen,
    // for example; with nothing selected the window stays open.
    QStringList parts;
    for (Level level : {Level::Country, Level::Region, Level::Appellation}) {
        const QVariant key = selectedKey(level);
        if (!key.isNull())
            parts << QLatin1String(kTexts[int(level)].answer) + key.toString();
    }
    if (parts.isEmpty())
        return;
    m_answer = parts.join(QLatin1Char(';'));
    accept();
}

} // namespace cave::origins
