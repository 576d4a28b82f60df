// "sizelist": the bottle formats (L_FORMATS); the capacity in litres is
// typed as every number is.
#include "ListEditorForm.h"
#include "ListEditorPlugin.h"
#include "MessageBox.h"

using namespace cave;
using namespace cave::lists;

namespace {

// Definition of the bottle formats list: four columns, one of them a bounded decimal.
ListDefinition sizeList()
{
    ListDefinition l = defineList("F_Format", "L_FORMATS", "FOR_IDX", "FORMATS", "FOR_DEFAUT", "FOR_NOM");
    ListColumn litres = listColumn(QStringLiteral("FOR_CAPACITE_L"), QStringLiteral("CapacityNumber"),
                                   ValueType::Decimal, ui::EditorKind::Number, ui::ColumnKind::Number, 110);
    litres.format = QStringLiteral("0.00 L");
    // NUMERIC(9,4); a capacity is never below 0.
    litres.numbers = NumberColumn::numeric(9, 4).bounded(0, 99999.9999);
    l.columns = {textColumn("FOR_NOM", "BottleFormat", 200), textColumn("FOR_CAPACITE_S", "CapacityString", 110),
                 litres, textColumn("FOR_CATEGORIE", "Comment", 180)};
    l.required = {requiredValue(QStringLiteral("FOR_NOM"), Check::NotBlank, QStringLiteral("FieldFormatRequired"),
                                ui::mb::IconWarning)};
    // FOR_NOM is updated but is not among the insert columns.
    l.insertColumns = {QStringLiteral("FOR_CAPACITE_S"), QStringLiteral("FOR_CAPACITE_L"),
                       QStringLiteral("FOR_CATEGORIE")};
    l.updateColumns = {QStringLiteral("FOR_NOM"), QStringLiteral("FOR_CAPACITE_S"), QStringLiteral("FOR_CAPACITE_L"),
                       QStringLiteral("FOR_CATEGORIE")};
    return l;
}

} // namespace

// The plug-in's entry makes a plain ListEditorForm over a new definition for each call.
CAVE_LIST_EDITOR_ENTRY([](QWidget* parent) { return std::make_unique<ListEditorForm>(sizeList(), parent); })
