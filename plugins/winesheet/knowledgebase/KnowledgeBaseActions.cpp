/*
 * Wires the sheet's three knowledge-base hooks: a search whose chosen wine fills the wine being
 * edited, a publish command that needs a saved wine and the user's yes, and a direct send of the
 * current wine.
 */
#include "KnowledgeBaseActions.h"

#include "DM_Winesheet.h"
#include "LangMessageBox.h"
#include "MessageBox.h"
#include "SendWineToKnowledgeBase.h"
#include "TF_Vin.h"
#include "TF_web_GetWineList.h"
#include "WebWineImport.h"

namespace cave::winesheet {

namespace {

void searchAndImport(TF_Vin& sheet)
{
    TDM_Winesheet& data = sheet.data();
    // The search does nothing unless the wine is being edited.
    if (!data.wineEditing())
        return;
    TF_web_GetWineList dialog(&sheet);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The varieties and producer tables are passed only when the dialog left them open.
    importChosenWine(sheet, dialog.MD_Liste, dialog.MD_Cepages.isActive() ? &dialog.MD_Cepages : nullptr,
                     dialog.MD_Producteur.isActive() ? &dialog.MD_Producteur : nullptr);
}

void publish(TF_Vin& sheet)
{
    const int key = sheet.data().wineKey();
    // A wine with no key yet (0 or less), or one still being edited, is refused with a request to
    // save it first.
    if (key <= 0 || sheet.data().wineEditing()) {
        ShowLangMessage(ui::mb::IconInformation, QStringLiteral("SaveDataFirst"), {}, QStringLiteral("F_Vin"));
        return;
    }
    if (AskLangQuestion(QStringLiteral("ConfirmSendFormtoWWW"), {}, QStringLiteral("F_FtpAsyncForm")) == ui::IDYES)
        SendWineToKnowledgeBase(sheet.data().dm(), key, &sheet);
}

} // namespace

void importChosenWine(TF_Vin& sheet, const MemData& wine, MemData* varieties, MemData* producer)
{
    TDM_Winesheet& data = sheet.data();
    if (data.wineEditing() && WebWineImport(data).run(wine, varieties, producer))
        sheet.state().wineKey = data.wineKey();
    // Only a new wine's import is taken back when the wine is cancelled.
    if (sheet.state().openMode != 1)
        data.forgetImportWrites();
}

void installKnowledgeBase(TF_Vin& sheet)
{
    // The hooks hold a reference to the sheet, so they must not run after the sheet is gone.
    sheet.knowledgeBase.searchNewWine = [&sheet] { searchAndImport(sheet); };
    sheet.knowledgeBase.publishWine = [&sheet] { publish(sheet); };
    sheet.knowledgeBase.sendWine = [&sheet] {
        SendWineToKnowledgeBase(sheet.data().dm(), sheet.data().wineKey(), &sheet);
    };
}

} // namespace cave::winesheet
