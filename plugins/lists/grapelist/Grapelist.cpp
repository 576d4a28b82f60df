// "grapelist": the grape varieties (L_CEPAGES).
#include "ListEditorForm.h"
#include "ListEditorPlugin.h"
#include "MessageBox.h"

using namespace cave;
using namespace cave::lists;

namespace {

ListDefinition grapeList()
{
    ListDefinition l = defineList("F_Cepages", "L_CEPAGES", "CEP_IDX", "CEPAGES", "CEP_DEFAUT", "CEP_NOM");
    // CEP_NOM takes the default width of 150. The design width is 40 + 50 + 150 + 90 + 220 + 200 =
    // 750, which lies inside the 638 to 1000 limits.
    l.columns = {textColumn("CEP_NOM", "TypeOfVine"),
                 listColumn(QStringLiteral("CEP_TYPE"), QStringLiteral("Type"), ValueType::Text, ui::EditorKind::Text,
                            ui::ColumnKind::Text, 90),
                 listColumn(QStringLiteral("CEP_CARACTERISTIQUES"), QStringLiteral("Characteristics"), ValueType::Text,
                            ui::EditorKind::Memo, ui::ColumnKind::Memo, 220),
                 textColumn("CEP_AROMES", "Flavours", 200)};
    l.required = {requiredValue(QStringLiteral("CEP_NOM"), Check::NotBlank, QStringLiteral("FieldNameRequired"),
                                ui::mb::IconWarning)};
    // CEP_NOM is not listed because the INSERT always writes the name column. The columns listed
    // here are skipped when they are null.
    l.insertColumns = {QStringLiteral("CEP_TYPE"), QStringLiteral("CEP_CARACTERISTIQUES"),
                       QStringLiteral("CEP_AROMES")};
    // Unlike the INSERT, the UPDATE lists the name too; all four are written every time, nulls
    // included.
    l.updateColumns = {QStringLiteral("CEP_NOM"), QStringLiteral("CEP_TYPE"), QStringLiteral("CEP_CARACTERISTIQUES"),
                       QStringLiteral("CEP_AROMES")};
    return l;
}

} // namespace

CAVE_LIST_EDITOR_ENTRY([](QWidget* parent) { return std::make_unique<ListEditorForm>(grapeList(), parent); })
