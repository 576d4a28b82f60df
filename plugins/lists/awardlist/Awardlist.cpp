// "awardlist": the competitions (L_CONCOURS) and their countries.
#include "ListEditorForm.h"
#include "ListEditorPlugin.h"
#include "LookupItems.h"
#include "MessageBox.h"

using namespace cave;
using namespace cave::lists;

namespace {

ListDefinition awardList()
{
    // CON_LIBELLE is the name column, so every INSERT writes it and it is absent from
    // insertColumns.
    ListDefinition l = defineList("F_CON", "L_CONCOURS", "CON_IDX", "CONCOURS", "CON_DEFAUT", "CON_LIBELLE");
    ListColumn country = listColumn(QStringLiteral("CON_CODE_PAYS"), QStringLiteral("Country"), ValueType::Integer,
                                    ui::EditorKind::Combo, ui::ColumnKind::ImageCombo, 200);
    // Built when the form creates its grid columns, so each open of the editor reads the current
    // L_PAYS rows.
    country.items = [] {
        return lookupItems(QStringLiteral("L_PAYS"), QStringLiteral("PAY_IDX"), QStringLiteral("PAY_NOM"),
                           QStringLiteral("PAY_NOM"));
    };
    // A hidden grid column, so designWidth does not count its 40 pixels.
    ListColumn isDefault = listColumn(QStringLiteral("CON_DEFAUT"), QString(), ValueType::Integer, ui::EditorKind::None,
                                      ui::ColumnKind::CheckBox, 40);
    isDefault.visible = false;
    isDefault.checkedValue = QStringLiteral("1");
    isDefault.uncheckedValue = QStringLiteral("0");
    l.columns = {textColumn("CON_LIBELLE", "Contest", 320), country, isDefault};
    // Checked in this order and stopping at the first refusal, so a blank contest is reported
    // before a missing country.
    l.required = {requiredValue(QStringLiteral("CON_LIBELLE"), Check::NotBlank, QStringLiteral("FieldContestRequired"),
                                ui::mb::IconWarning),
                  requiredValue(QStringLiteral("CON_CODE_PAYS"), Check::NotNull, QStringLiteral("FieldCountryRequired"),
                                ui::mb::IconInformation)};
    // CON_DEFAUT is not listed because every INSERT writes it as 0.
    l.insertColumns = {QStringLiteral("CON_CODE_PAYS")};
    // CON_DEFAUT is not in the SET list, so this editor never changes which row is the default.
    l.updateColumns = {QStringLiteral("CON_LIBELLE"), QStringLiteral("CON_CODE_PAYS")};
    return l;
}

} // namespace

CAVE_LIST_EDITOR_ENTRY([](QWidget* parent) { return std::make_unique<ListEditorForm>(awardList(), parent); })
