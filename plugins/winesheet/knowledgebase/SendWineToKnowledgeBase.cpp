/*
 * Sends one wine to the knowledge base in three steps. Stale upload files are removed from the
 * data folder, the upload window writes and sends the new ones, and on success the web server is
 * asked by HTTP GET to import them. The import requests depend on which files exist afterwards.
 * Removing the old files first keeps a previous upload's varieties or producer file from being
 * imported again.
 */
#include "SendWineToKnowledgeBase.h"

#include "Globals.h"
#include "HttpGet.h"
#include "KnowledgeBaseAddress.h"
#include "KnowledgeBaseNet.h"
#include "KnowledgeBaseText.h"
#include "LangMessageBox.h"
#include "MessageBox.h"
#include "OffThread.h"
#include "TF_FtpAsyncForm.h"

#include <QFile>

namespace cave::winesheet {

namespace {

void askServerToImport(const settings::KnowledgeBaseSettings& s, const UploadNames& names)
{
    const QString folder = globals().dataFolder;
    // The wine file is always imported; the varieties and producer files only when this upload
    // wrote them.
    QStringList urls{addUrl(s.webAddress, QStringLiteral("/bdd/add"), names.wine)};
    if (QFile::exists(folder + names.varieties))
        urls << addUrl(s.webAddress, QStringLiteral("/bdd/addcep"), names.varieties);
    if (QFile::exists(folder + names.producer))
        urls << addUrl(s.webAddress, QStringLiteral("/bdd/addprod"), names.producer);
    const net::NetLimits limits = netLimitsOf(s);
    try {
        runOffThread([&] {
            for (const QString& url : urls)
                (void)net::httpGet(url, limits);
            return true;
        });
    } catch (...) {
        // As a failed call: the answers are not read.
    }
}

} // namespace

bool SendWineToKnowledgeBase(TDM_Objet& dm, int wineKey, QWidget* parent)
{
    const settings::KnowledgeBaseSettings s = settings::GetKnowledgeBaseSettings();
    const QString fileName = uploadFileName(s.userName);
    if (fileName.isEmpty()) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("UploadNameEmpty"), {}, kUploadSection);
        return false;
    }
    const UploadNames names(fileName);
    removeUploadFiles(globals().dataFolder, names);
    bool success = false;
    {
        // The window is destroyed at the end of this block, before the import requests start.
        TF_FtpAsyncForm form(dm, wineKey, names, parent);
        form.exec();
        success = form.succeeded();
    }
    if (success)
        askServerToImport(s, names);
    return success;
}

} // namespace cave::winesheet
