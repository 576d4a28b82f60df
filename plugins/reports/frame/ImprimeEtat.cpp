/*
 * Runs one report call from start to finish. runReportPlugin wraps runCall and catches every
 * exception. runCall resets the module's globals, adopts the host's window, reads the block, then
 * runs the dialog, builds and connects the data module and prints, in the order the plugin asks.
 * The window adoption is a scoped guard, so the window is given back on every way out of runCall.
 */
#include "ImprimeEtat.h"

#include "DllCommon.h"
#include "DllParams.h"
#include "Globals.h"
#include "Language.h"
#include "PluginLaunch.h"
#include "QtTranslations.h"
#include "ReportLog.h"
#include "ReportParams.h"
#include "ReportWaitWindow.h"
#include "TemplateErrorText.h"

#include <QCoreApplication>

namespace cave::reports {

namespace {

// The host's window is this module's application window for the call.
class WindowAdoption {
  public:
    explicit WindowAdoption(QWidget* window) { plugin::setApplicationWindow(window); }
    // Runs on every exit from runCall, including when an exception unwinds, so the host's window
    // does not stay adopted after the call.
    ~WindowAdoption() { plugin::setApplicationWindow(nullptr); }
    WindowAdoption(const WindowAdoption&) = delete;
    WindowAdoption& operator=(const WindowAdoption&) = delete;
};

report::WaitTexts waitTexts()
{
    // When the globals carry no application title, the caption falls back to the language file's
    // application name.
    return {globals().applicationTitle.isEmpty() ? GetLangText(QStringLiteral("ApplicationName"))
                                                 : globals().applicationTitle,
            GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")),
            GetLangText(QStringLiteral("ReadingRows"), QStringLiteral("F_Wait")),
            GetLangText(QStringLiteral("CountingPages"), QStringLiteral("F_Wait")),
            GetLangText(QStringLiteral("MakingPages"), QStringLiteral("F_Wait")),
            GetLangText(QStringLiteral("MakingPage"), QStringLiteral("F_Wait")),
            GetLangText(QStringLiteral("Cancel"))};
}

// Runs the dialog; false when it was cancelled.
bool runDialog(const ReportPlugin& plugin, QWidget* parent, TDM_Report* dm)
{
    // A plugin without a dialog counts as accepted.
    if (!plugin.createDialog)
        return true;
    std::unique_ptr<TF_Choix_Rapport> dialog = plugin.createDialog(parent, dm);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // Options are read from the dialog only after it was accepted and while it still exists; it is
    // destroyed when this function returns.
    if (plugin.takeOptions)
        plugin.takeOptions(*dialog);
    return true;
}

bool runCall(QWidget* appWindow, const char* block, const ReportPlugin& plugin)
{
    // Reset first, so values left by an earlier call into the same loaded module do not carry
    // over.
    resetGlobals();
    const WindowAdoption adoption(appWindow);
    // A null block is read as an empty one.
    const DllParams params = DllParams::fromBlock(block ? block : "");
    // Without its language file (missing or damaged) the report speaks English.
    if (!ParseReportParams(params.lines()))
        WriteLog(plugin.library, 1, QStringLiteral("Language file not found: ") + reportParams().LanguageFile);
    // Declared before the data module, which tells it how the work goes.
    const ui::QtTranslations qtTexts(languageCodeInUse());
    // wait is declared before dm, so dm is destroyed first. This matters because dm still points
    // at wait when print throws.
    std::unique_ptr<report::ReportWaitWindow> wait;
    std::unique_ptr<TDM_Report> dm;
    // With DialogFirst the dialog gets no data module, and a cancel returns before any connection
    // is made.
    if (plugin.order == DialogOrder::DialogFirst && !runDialog(plugin, appWindow, nullptr))
        return false;
    dm = std::make_unique<TDM_Report>(plugin.library, plugin.section);
    dm->registerCommonHandlers();
    if (plugin.connects) {
        if (plugin.connect) {
            if (!plugin.connect(*dm))
                return false;
        } else {
            // The result is not checked here, because a failure raises DataError, which
            // runReportPlugin catches and shows.
            dm->ConnectReportDatabase();
        }
    }
    // With DataFirst the dialog can read through the connected data module. NoDialog matches
    // neither test, so no dialog runs.
    if (plugin.order == DialogOrder::DataFirst && !runDialog(plugin, appWindow, dm.get()))
        return false;
    if (plugin.print) {
        wait = std::make_unique<report::ReportWaitWindow>(waitTexts());
        dm->setProgress(wait.get());
        plugin.print(*dm);
        // Skipped when print throws; the declaration order above covers that case.
        dm->setProgress(nullptr);
    }
    return true;
}

} // namespace

bool runReportPlugin(QWidget* appWindow, const char* block, const ReportPlugin& plugin) noexcept
{
    bool result = false;
    try {
        result = runCall(appWindow, block, plugin);
    } catch (const report::ReportCancelled&) {
        WriteLog(plugin.library, 2, QStringLiteral("Cancelled by the user"));
    } catch (const report::TemplateLoadError& e) {
        plugin::showEntryError(templateErrorText(e));
    } catch (const std::exception& e) {
        plugin::showEntryError(QString::fromUtf8(e.what()));
    } catch (...) {
        plugin::showEntryError(QStringLiteral("Unknown exception"));
    }
    // Frees the objects scheduled with deleteLater() during the call before control goes back to
    // the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

} // namespace cave::reports
