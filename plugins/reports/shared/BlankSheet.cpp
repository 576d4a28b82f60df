/*
 * Runs a blank sheet as a report plugin that has no options dialog and no database connection. Its
 * print step registers the caption handler, loads the sheet's template, sets the paper for the
 * locale and prints.
 */
#include "BlankSheet.h"

#include "ImprimeEtat.h"
#include "Language.h"
#include "ReportPaper.h"

namespace cave::reports {

bool runBlankSheet(QWidget* appWindow, const char* block, const BlankSheet& sheet) noexcept
{
    ReportPlugin plugin;
    plugin.library = sheet.library;
    plugin.section = sheet.section;
    plugin.order = DialogOrder::NoDialog;
    plugin.connects = false;
    plugin.print = [sheet](TDM_Report& dm) {
        auto& report = dm.qlReportbase();
        const QString section = sheet.textSection;
        // Each label bound to this event shows the text of its caption key, read from
        // `textSection` rather than from the report's own section.
        report.handlers().add(QStringLiteral("SheetTextGetText"), [section](report::ReportEvent& e) {
            *e.text = GetLangText(captionKey(e.sender.name()), section);
        });
        report.loadTemplate(sheet.templateFile);
        applyLocalePaper(report);
        dm.print();
    };
    return runReportPlugin(appWindow, block, plugin);
}

} // namespace cave::reports
