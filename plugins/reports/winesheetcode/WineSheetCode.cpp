#include "WineSheetCode.h"

#include "DM_Report.h"
#include "Globals.h"
#include "Language.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "ReportLog.h"
#include "Settings.h"
#include "TemplateReader.h"

#include <QApplication>
#include <QDir>

namespace cave::reports {

scriptrt::ScriptFolders wineSheetScriptFolders()
{
    const Globals& g = globals();
    scriptrt::ScriptFolders folders;
    folders.program = g.applicationFolder;
    if (!g.applicationFolder.isEmpty())
        folders.reports = g.applicationFolder + QStringLiteral("Reports/");
    folders.images = g.imagesFolder;
    folders.data = g.dataFolder;
    // A report library's globals start empty: the folder follows the user's setting then.
    folders.labelPictures = g.labelPicturesFolder.isEmpty() ? settings::GetLabelsPicturePath() : g.labelPicturesFolder;
    folders.temp = QDir::tempPath(); // the code gets a private folder in it
    return folders;
}

void attachWineSheetCode(TDM_Report& dm)
{
    attachWineSheetCodeWithin(dm, {});
}

void attachWineSheetCodeWithin(TDM_Report& dm, scriptrt::ScriptRun run)
{
    // ShowMessage and MessageBeep reach the user as the program's own boxes do. Closing a box
    // with its window's close button stops the report; after a few boxes each asks whether to
    // go on.
    run.showMessage = [](const QString& text, bool offerStop) {
        const QString& title = globals().applicationTitle;
        if (!offerStop)
            return ui::keyedMessageBox(QStringLiteral("ScriptMessage"), text, title,
                                       ui::mb::Ok | ui::mb::CloseAnswersCancel,
                                       plugin::applicationWindow()) == ui::IDOK;
        const QString question = text + QStringLiteral("\n\n") + GetLangMessage(QStringLiteral("ScriptMessageGoOn"));
        return ui::keyedMessageBox(QStringLiteral("ScriptMessageGoOn"), question, title,
                                   ui::mb::YesNo | ui::mb::IconQuestion | ui::mb::CloseAnswersCancel,
                                   plugin::applicationWindow()) == ui::IDYES;
    };
    run.messageBeep = [] { QApplication::beep(); };
    auto& report = dm.qlReportbase();
    const scriptrt::AttachStatus status = scriptrt::attachCodeModule(report, wineSheetScriptFolders(), run);
    for (const QString& warning : status.warnings)
        WriteLog(report.libraryName(), 1, warning);
    if (!status.ok)
        throw report::TemplateLoadError(report.templateFileName(), {{QStringLiteral("code"), status.message}});
}

} // namespace cave::reports
