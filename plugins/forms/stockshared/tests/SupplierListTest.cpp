// The purchase form's supplier drop-down: names in the language's order,
// every column as wide as its longest name.
#include "StockFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

using namespace cave;
using namespace cave::stocktest;

namespace {

// Uses the stock fixture unchanged.
class SupplierListTest : public StockFixture {};

} // namespace

TEST_F(SupplierListTest, SuppliersInTheLanguagesOrderWithTheirFullNameWhole)
{
    const QString longName = QStringLiteral("Société des Grands Vins de Bourgogne et du Beaujolais réunis");
    // Contacts are added out of order. "É" sorts among the E names in the expected list, not after
    // "Z" as raw code points would put it.
    for (const QString& name :
         {QStringLiteral("Zanetti Vini"), QStringLiteral("Épicerie Fine"), longName, QStringLiteral("Cave Martin")})
        addContact(name);
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 2);
    QStringList names;
    int shownWidth = 0, neededWidth = 0, listWidth = 0, columnsWidth = 0;
    run("stockin.dll", {QStringLiteral("_CLE=%1").arg(wine)}, [&](QWidget* form) {
        auto* combo = form->findChild<QComboBox*>(QStringLiteral("DBL_Fournisseur"));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        // The popup must be shown for its view to lay out real column widths.
        combo->showPopup();
        auto* list = qobject_cast<QTableView*>(combo->view());
        ASSERT_NE(list, nullptr);
        shownWidth = list->columnWidth(0);
        // The cast is needed because `QTableView` redeclares `sizeHintForColumn` as protected.
        // Through the base class it is public.
        neededWidth = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0);
        listWidth = list->width();
        // The header's length is the sum of all column widths.
        columnsWidth = list->horizontalHeader()->length();
        combo->hidePopup();
        closeIfOpen(form);
    });
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cave Martin"), QStringLiteral("Épicerie Fine"), longName,
                                  QStringLiteral("Zanetti Vini")}));
    EXPECT_GE(shownWidth, neededWidth) << "the full name is not cut";
    EXPECT_GE(listWidth, columnsWidth) << "every column shows";
}
