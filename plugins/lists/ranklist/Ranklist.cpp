// "ranklist": the classifications (L_CLASSEMENTS).
#include "ListEditorForm.h"
#include "ListEditorPlugin.h"
#include "MessageBox.h"

using namespace cave;
using namespace cave::lists;

namespace {

// Definition of the classifications list: three grid columns and one check that CLA_NOM is not
// blank.
ListDefinition rankList()
{
    ListDefinition l = defineList("F_Class", "L_CLASSEMENTS", "CLA_IDX", "CLASSEMENTS", "CLA_DEFAUT", "CLA_NOM");
    l.columns = {textColumn("CLA_NOM", "Classification", 260),
                 numberColumn("CLA_ORDRE", "Order", ValueType::Integer, 80), textColumn("CLA_REGION", "Region", 200)};
    l.required = {requiredValue(QStringLiteral("CLA_NOM"), Check::NotBlank, QStringLiteral("FieldClassementRequired"),
                                ui::mb::IconWarning)};
    // CLA_NOM is among the update columns but not among the insert columns.
    l.insertColumns = {QStringLiteral("CLA_ORDRE"), QStringLiteral("CLA_REGION")};
    l.updateColumns = {QStringLiteral("CLA_NOM"), QStringLiteral("CLA_ORDRE"), QStringLiteral("CLA_REGION")};
    return l;
}

} // namespace

// The entry builds a new definition for each form it creates, on the caller's parent window.
CAVE_LIST_EDITOR_ENTRY([](QWidget* parent) { return std::make_unique<ListEditorForm>(rankList(), parent); })
