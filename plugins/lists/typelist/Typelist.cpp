// "typelist": the types of drink (L_TYPES_ALCOOLS), with their colours and
// bottle pictures. Pure green is refused as a background colour.
#include "ColourValue.h"
#include "ListEditorForm.h"
#include "ListEditorPlugin.h"
#include "LookupItems.h"
#include "MessageBox.h"

using namespace cave;
using namespace cave::lists;

namespace {

// A colour column holds an integer value with a colour editor and colour display, 140 wide.
ListColumn colourColumn(const char* field, const char* captionKey)
{
    return listColumn(QLatin1String(field), QLatin1String(captionKey), ValueType::Integer, ui::EditorKind::Colour,
                      ui::ColumnKind::Colour, 140);
}

ListDefinition typeList()
{
    ListDefinition l = defineList("F_TAC", "L_TYPES_ALCOOLS", "TAL_IDX", "TYPES_ALCOOLS", "TAL_DEFAUT", "TAL_TYPE");
    ListColumn picture = listColumn(QStringLiteral("TAL_IMAGE"), QStringLiteral("Picture"), ValueType::Text,
                                    ui::EditorKind::ImageCombo, ui::ColumnKind::ImageCombo, 200);
    picture.items = bottlePictureItems;
    l.columns = {textColumn("TAL_TYPE", "AlcoholType", 200), colourColumn("TAL_COULEUR", "BackgroundColor"),
                 colourColumn("TAL_TEXTE_COULEUR", "TextColor"), picture};
    // The type must not be blank, and the background colour must not equal kGreenColourValue,
    // which answers clGreenNotAllowed; an empty colour passes this check, as the colour test
    // shows.
    l.required = {requiredValue(QStringLiteral("TAL_TYPE"), Check::NotBlank, QStringLiteral("FieldTypeRequired"),
                                ui::mb::IconWarning),
                  requiredValue(QStringLiteral("TAL_COULEUR"), Check::NotForbidden, QStringLiteral("clGreenNotAllowed"),
                                ui::mb::IconInformation, ui::kGreenColourValue)};
    l.insertColumns = {QStringLiteral("TAL_COULEUR"), QStringLiteral("TAL_TEXTE_COULEUR"), QStringLiteral("TAL_IMAGE")};
    l.updateColumns = {QStringLiteral("TAL_TYPE"), QStringLiteral("TAL_COULEUR"), QStringLiteral("TAL_TEXTE_COULEUR"),
                       QStringLiteral("TAL_IMAGE")};
    return l;
}

} // namespace

// Each call builds a fresh definition and a new form parented to the given widget.
CAVE_LIST_EDITOR_ENTRY([](QWidget* parent) { return std::make_unique<ListEditorForm>(typeList(), parent); })
