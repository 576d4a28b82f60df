// Tab goes through every stock form in the order its fields show, from the
// field the form opens on to its buttons and round again.
#include "FocusChain.h"
#include "StockFixture.h"

using namespace cave::stocktest;

namespace {

using TabOrderTest = StockFixture;

TEST_F(TabOrderTest, EveryStockFormIsTabbedInTheOrderItShows)
{
    const int wine = addWine(QStringLiteral("Clos du Tabulateur"), 10);
    const struct {
        const char* library;
        const char* closeButton;
        const char* chain;
    } forms[] = {
        {"stockin.dll", "BtnCancel",
         "EdDateEntree > Ed_Qte_Achat > Ed_Prix_Achat > DBL_Fournisseur > BtnClearFournisseur > BtnAddFournisseur > "
         "EdCommentaire > BtnOK > BtnCancel > EdDateEntree"},
        {"stockout.dll", "BtnCancel",
         "EdDateSortie > Ed_SortieQte > Ed_Sort_commentaire > GridDrinkWith > BtnOK > BtnCancel > EdDateSortie"},
        {"barcodes.dll", "BtnClose",
         "EdNum > EdDateDrink > EdQte > CB_RemoveStockPlace > BtnOk > BtnClose > cxMemo1 > EdNum"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.library);
        run(f.library, {QStringLiteral("_CLE=%1").arg(wine)}, [&](QWidget* form) {
            EXPECT_EQ(cave::test::tabChain(form).join(QStringLiteral(" > ")).toStdString(), std::string(f.chain));
            closeIfOpen(form, f.closeButton);
        });
    }
    EXPECT_EQ(takeMessages(), QStringList());
}

} // namespace
