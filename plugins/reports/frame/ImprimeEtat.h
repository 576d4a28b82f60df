// The common body of every report library's ImprimeEtat: read the block,
// adopt the host's window, run the options dialog and the data module in the
// library's order, print, free everything and give the window back. Nothing
// is thrown out of it: a failure is shown and answers false.
//
//     CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
//     {
//         ReportPlugin plugin;
//         plugin.library = QStringLiteral("rep_inventory");
//         plugin.section = QStringLiteral("rep_inventory");
//         plugin.order = DialogOrder::DialogFirst;
//         plugin.createDialog = [](QWidget* parent) { return std::make_unique<InventoryOptions>(parent); };
//         plugin.takeOptions = [](TF_Choix_Rapport& d) { ... };
//         plugin.print = [](TDM_Report& dm) { ... dm.print(); };
//         return runReportPlugin(appWindow, block, plugin);
//     }
#pragma once

#include "DM_Report.h"
#include "F_Choix_Rapport.h"

#include <functional>
#include <memory>

class QWidget;

namespace cave::reports {

enum class DialogOrder {
    DialogFirst, // dialog, then the data module connects and prints
    DataFirst,   // the data module connects, the dialog reads through it, then prints
    NoDialog,    // the data module prints at once
};

struct ReportPlugin {
    QString library; // "rep_inventory": names the batch output
    QString section; // the report's section of the language file
    DialogOrder order = DialogOrder::NoDialog;
    // Connect before the dialog (data first) or before printing (dialog first).
    bool connects = true;
    // Connects in place of ConnectReportDatabase; false ends the call with
    // false (the routine has reported the failure itself).
    std::function<bool(TDM_Report&)> connect;
    std::function<std::unique_ptr<TF_Choix_Rapport>(QWidget* parent, TDM_Report* dm)> createDialog;
    std::function<void(TF_Choix_Rapport&)> takeOptions;
    std::function<void(TDM_Report&)> print;
};

// Answers false when the dialog was cancelled or anything failed (shown with
// the standard error display), true otherwise, also when the language file is
// missing (one log line, nothing printed).
bool runReportPlugin(QWidget* appWindow, const char* block, const ReportPlugin& plugin) noexcept;

} // namespace cave::reports
