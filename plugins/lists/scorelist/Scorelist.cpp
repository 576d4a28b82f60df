// "scorelist": the scoring scales (L_NOTES). A scale that wines still use
// is deleted only after a second question.
#include "DM_Objet.h"
#include "ListEditorForm.h"
#include "ListEditorPlugin.h"
#include "LookupItems.h"
#include "MessageBox.h"

using namespace cave;
using namespace cave::lists;

namespace {

ListDefinition scoreList()
{
    ListDefinition l = defineList("F_Scorelist", "L_NOTES", "NOT_IDX", "NOTES", "NOT_DEFAUT", "NOT_LIBELLE");
    // An integer column shown with a combo editor over the scoring types.
    ListColumn type = listColumn(QStringLiteral("NOT_TYPE_NOTE"), QStringLiteral("TypeNotation"), ValueType::Integer,
                                 ui::EditorKind::Combo, ui::ColumnKind::ImageCombo, 160);
    // This is a function, not a list: L_TYPE_NOTE is read each time the column asks for its items,
    // not when the definition is built.
    type.items = [] {
        return lookupItems(QStringLiteral("L_TYPE_NOTE"), QStringLiteral("TNO_IDX"), QStringLiteral("TNO_LIBELLE"),
                           QStringLiteral("TNO_IDX"));
    };
    ListColumn image = listColumn(QStringLiteral("NOTE_CHEMIN_IMAGE"), QStringLiteral("Image"), ValueType::Text,
                                  ui::EditorKind::ImageCombo, ui::ColumnKind::ImageCombo, 190);
    image.emptyAsNull = true;
    // The pictures are deferred the same way and are listed only when the column asks for them.
    image.items = smallPictureItems;
    ListColumn available = listColumn(QStringLiteral("NOT_DISPO"), QStringLiteral("Available"), ValueType::Text,
                                      ui::EditorKind::CheckBox, ui::ColumnKind::CheckBox, 80);
    // The check box stores "O" when ticked and "N" when not.
    available.checkedValue = QStringLiteral("O");
    available.uncheckedValue = QStringLiteral("N");
    l.columns = {
        textColumn("NOT_CODE", "Ident", 70),
        textColumn("NOT_LIBELLE", "Text", 170),
        numberColumn("NOT_MINI", "MinValue", ValueType::Integer, 70),
        numberColumn("NOT_MAXI", "MaxValue", ValueType::Integer, 70),
        type,
        image,
        available,
    };
    // Both checks report the same message key: the label must hold text and the type must not be
    // null.
    l.required = {requiredValue(QStringLiteral("NOT_LIBELLE"), Check::NotBlank, QStringLiteral("FieldTypeRequired"),
                                ui::mb::IconWarning),
                  requiredValue(QStringLiteral("NOT_TYPE_NOTE"), Check::NotNull, QStringLiteral("FieldTypeRequired"),
                                ui::mb::IconWarning)};
    // NOT_CODE and NOT_DISPO are written by both statements.
    l.insertColumns = {QStringLiteral("NOT_CODE"),          QStringLiteral("NOT_MAXI"),
                       QStringLiteral("NOT_MINI"),          QStringLiteral("NOT_TYPE_NOTE"),
                       QStringLiteral("NOTE_CHEMIN_IMAGE"), QStringLiteral("NOT_DISPO")};
    // The update writes NOT_LIBELLE, which the insert columns leave out.
    l.updateColumns = {QStringLiteral("NOT_CODE"),     QStringLiteral("NOT_LIBELLE"),       QStringLiteral("NOT_MAXI"),
                       QStringLiteral("NOT_MINI"),     QStringLiteral("NOTE_CHEMIN_IMAGE"), QStringLiteral("NOT_DISPO"),
                       QStringLiteral("NOT_TYPE_NOTE")};
    return l;
}

// Adds to the grid form the in-use test that the template leaves false.
class TF_Scorelist : public ListEditorForm {
  public:
    explicit TF_Scorelist(QWidget* parent) : ListEditorForm(scoreList(), parent) {}

    // Wines still scored on this scale.
    bool IsRowInUse() override
    {
        // Counts the VINS_NOTES rows whose VNOT_CODE_NOTE equals the focused row's key.
        const Result<QVariant> count = DM_Objet->scalarValue(
            QStringLiteral("SELECT COUNT(VNOT_IDX) FROM VINS_NOTES WHERE VNOT_CODE_NOTE = ?"), {focusedKey()});
        // A failed query answers false, so the delete then goes on without the second question.
        return count.ok() && count.value().toInt() >= 1;
    }
};

} // namespace

// The plug-in's entry makes one TF_Scorelist per call, on the caller's parent window.
CAVE_LIST_EDITOR_ENTRY([](QWidget* parent) { return std::make_unique<TF_Scorelist>(parent); })
