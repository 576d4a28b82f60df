/*
 * Runs one list table as a grid form. The editor loads the rows and checks the required values
 * before each post. It writes each inserted, changed or deleted row at once through the
 * ListWriter. The grid's before-post and before-delete hooks carry that path: they throw
 * AbortOperation on any refusal so the grid keeps the row. FormCreate must run before the form is
 * shown, because it builds the columns and loads the rows.
 */
#include "ListEditorForm.h"

#include "DM_Objet.h"
#include "EditGrid.h"
#include "LangMessageBox.h"
#include "Language.h"

namespace cave::lists {

namespace {
// Holds "I" for a row to insert and "U" for a row to update.
const QString kMarkField = QStringLiteral("md_action_record");
constexpr int kKeyColumnWidth = 50;
constexpr int kGridFrame = 40;
constexpr int kMinimumWidth = 638;
constexpr int kMaximumWidth = 1000;

// True when the value breaks the rule, which stops the post.
bool isRefused(const RequiredValue& rule, const QVariant& value)
{
    switch (rule.check) {
    case Check::NotBlank:
        return value.isNull() || value.toString().trimmed().isEmpty();
    case Check::NotNull:
        return value.isNull();
    case Check::NotForbidden:
        // Converted as integers, so an invalid forbidden value counts as 0.
        return !value.isNull() && value.toLongLong() == rule.forbidden.toLongLong();
    }
    return false;
}
} // namespace

ListEditorForm::ListEditorForm(ListDefinition list, QWidget* parent)
    : TMEM_FG_FicheModele(list.formName, parent), m_list(std::move(list)), m_writer(m_list)
{
    DefaultFieldName = m_list.defaultColumn;
    // Only a starting size; the height is fixed at 520.
    resize(designWidth(), 520);
    MD_Liste->events().beforePost = [this](memdata::MemData&) { MD_ListeBeforePost(); };
    MD_Liste->events().beforeDelete = [this](memdata::MemData&) { MD_ListeBeforeDelete(); };
}

QList<ui::GridColumn> ListEditorForm::gridColumns() const
{
    // The key column always comes first and is read-only; it is numbered from the counter when a
    // row is inserted.
    ui::GridColumn key = ui::makeColumn(m_list.key, GetLangText(QStringLiteral("Number")), kKeyColumnWidth);
    key.kind = ui::ColumnKind::Number;
    key.readOnly = true;
    key.alignment = Qt::AlignRight | Qt::AlignVCenter;
    QList<ui::GridColumn> columns{key};
    for (const ListColumn& c : m_list.columns) {
        ui::GridColumn g = ui::makeColumn(c.field, GetLangText(c.captionKey), c.width, c.kind);
        g.editor = c.editor;
        g.visible = c.visible;
        g.format = c.format;
        g.numbers = c.numbers;
        // Check-box values are copied only when the definition sets them, otherwise the grid
        // column keeps its own.
        if (!c.checkedValue.isEmpty()) {
            g.checkedValue = c.checkedValue;
            g.uncheckedValue = c.uncheckedValue;
        }
        // The drop-down items are built here, once for each call of gridColumns.
        if (c.items)
            g.items = c.items();
        if (c.kind == ui::ColumnKind::ImageCombo)
            g.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        columns << g;
    }
    return columns;
}

bool ListEditorForm::FormCreate()
{
    // When the template's start-up fails, no columns are set and no rows are loaded.
    if (!TMEM_FG_FicheModele::FormCreate())
        return false;
    setColumns(gridColumns());
    // Only keys above 0 are loaded.
    DM_Objet->LoadTable(m_list.table, *MD_Liste, true, m_list.key, m_list.key + QStringLiteral(" > 0"));
    DS_ListeStateChange();
    DBG_Liste->setFocus();
    return true;
}

int ListEditorForm::designWidth() const
{
    // Example for awardlist: 40 + 50 + 320 + 200 = 610, with the hidden column left out, which is
    // raised to the 638 minimum.
    int width = kGridFrame + kKeyColumnWidth;
    for (const ListColumn& c : m_list.columns)
        width += c.visible ? c.width : 0;
    return std::clamp(width, kMinimumWidth, kMaximumWidth);
}

QVariant ListEditorForm::focusedKey() const
{
    // Null when the grid has no rows.
    return MD_Liste->isEmpty() ? QVariant() : MD_Liste->value(m_list.key);
}

bool ListEditorForm::checkRequired()
{
    for (const RequiredValue& rule : m_list.required) {
        if (isRefused(rule, MD_Liste->value(rule.field))) {
            // Only the first refused rule is reported, with its own icon and message.
            ShowLangMessage(rule.icon, rule.messageKey);
            return false;
        }
    }
    return true;
}

void ListEditorForm::MD_ListeBeforePost()
{
    // A tag of 1 skips both the checks and the write.
    if (MD_Liste->tag() == 1)
        return;
    // Aborting keeps the row in edit with its mark, so the user can correct it.
    if (!checkRequired())
        throw memdata::AbortOperation{};
    const RowValue row = [this](const QString& field) { return MD_Liste->value(field); };
    const QString mark = MD_Liste->asString(kMarkField);
    // An inserted row gets its key from the counter. An unmarked row writes nothing, only has its
    // empty mark cleared, and still passes the checks above.
    if (mark == QLatin1String("I")) {
        const std::optional<int> key = m_writer.insertRow(row);
        if (!key)
            throw memdata::AbortOperation{};
        MD_Liste->setValue(m_list.key, *key);
    } else if (mark == QLatin1String("U")) {
        if (!m_writer.updateRow(row))
            throw memdata::AbortOperation{};
    }
    // Cleared only after a successful write, so a failed write leaves the mark for the next post.
    MD_Liste->setValue(kMarkField, QString());
}

void ListEditorForm::MD_ListeBeforeDelete()
{
    if (MD_Liste->tag() == 1)
        return;
    // A failed DELETE aborts, and the row stays in the grid.
    if (!m_writer.deleteRow(MD_Liste->value(m_list.key)))
        throw memdata::AbortOperation{};
}

} // namespace cave::lists
