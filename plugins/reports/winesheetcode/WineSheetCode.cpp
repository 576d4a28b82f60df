#include "WineSheetCode.h"

#include "DM_Report.h"
#include "Globals.h"
#include "ReportLog.h"
#include "ReportScripting.h"
#include "TemplateReader.h"

#include <QDir>

namespace cave::reports {

void attachWineSheetCode(TDM_Report& dm)
{
    const Globals& g = globals();
    scriptrt::ScriptFolders folders;
    if (!g.applicationFolder.isEmpty())
        folders.reports = g.applicationFolder + QStringLiteral("Reports/");
    folders.images = g.imagesFolder;
    folders.data = g.dataFolder;
    folders.labelPictures = g.labelPicturesFolder;
    folders.temp = QDir::tempPath();
    auto& report = dm.qlReportbase();
    const scriptrt::AttachStatus status = scriptrt::attachCodeModule(report, folders);
    for (const QString& warning : status.warnings)
        WriteLog(report.libraryName(), 1, warning);
    if (!status.ok)
        throw report::TemplateLoadError(report.templateFileName(), {{QStringLiteral("code"), status.message}});
}

} // namespace cave::reports
