/*
 * Hosts one call into a form plugin. `runFormPlugin` wraps `runFormCall`, turns any exception into
 * an error box, and always returns 0. `runFormCall` resets the globals and reads the parameters
 * from the block. It then opens scopes in this order: the host's window as application window, the
 * Qt translations, and this module's connected data module. It runs the body and writes its answer
 * back into the block. The scopes close in reverse order when the call ends or throws.
 */
#include "DllCommon.h"

#include "DM_Objet.h"
#include "DataErrorBoxes.h"
#include "Globals.h"
#include "Language.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "QtTranslations.h"

#include <QCoreApplication>

#include <memory>

namespace cave::plugin {

namespace {

// This module's application window is the host's for the length of a call.
class ApplicationWindowAdoption {
  public:
    // The current window is saved before it is replaced, so the destructor can restore it.
    explicit ApplicationWindowAdoption(QWidget* hostWindow) : m_own(applicationWindow())
    {
        setApplicationWindow(hostWindow);
    }
    ~ApplicationWindowAdoption() { setApplicationWindow(m_own); }
    ApplicationWindowAdoption(const ApplicationWindowAdoption&) = delete;
    ApplicationWindowAdoption& operator=(const ApplicationWindowAdoption&) = delete;

  private:
    QWidget* m_own;
};

// This module's data module for the length of a call, connected with the
// account and file of the block; disconnected and freed on the way out.
class ModuleDataModule {
  public:
    // The previous global is saved before it is replaced. A constructor that throws runs no
    // destructor, so the failure path restores the global here, while `unique_ptr` frees the
    // module.
    ModuleDataModule() : m_previous(DM_Objet), m_module(std::make_unique<TDM_Objet>())
    {
        DM_Objet = m_module.get();
        // Connection failure is raised as DataError, which `runFormPlugin` reports.
        if (const Status connected = m_module->ConnectDatabase(); !connected) {
            DM_Objet = m_previous;
            throw DataError(connected.error());
        }
    }
    ~ModuleDataModule()
    {
        // Errors while disconnecting are swallowed, since a destructor must not throw.
        try {
            static_cast<void>(m_module->DisconnectDatabase());
        } catch (...) {
        }
        m_module.reset();
        DM_Objet = m_previous;
    }
    ModuleDataModule(const ModuleDataModule&) = delete;
    ModuleDataModule& operator=(const ModuleDataModule&) = delete;

  private:
    TDM_Objet* m_previous;
    std::unique_ptr<TDM_Objet> m_module;
};

void runFormCall(QWidget* appWindow, QWidget* ownerWindow, char* block, const FormPluginBody& body)
{
    // The reset comes first, so that nothing from an earlier call affects reading the parameters.
    resetGlobals();
    ui::installDataErrorBoxes();
    const DllParams params = DllParams::fromBlock(block);
    // The error quotes the raw `_MODEOUVERTURE` value.
    if (!ReadDllParams(params))
        throw DllParamError(QStringLiteral("'%1' is not a valid integer value")
                                .arg(params.value(QStringLiteral("_MODEOUVERTURE")))
                                .toStdString());
    // The declaration order sets the order of teardown: the data module disconnects first, then
    // the translations end, then the window is restored.
    const ApplicationWindowAdoption adoption(appWindow);
    const ui::QtTranslations qtTexts(languageCodeInUse());
    const ModuleDataModule dataModule;
    const std::optional<QString> answer = body(FormPluginCall{appWindow, ownerWindow, params});
    // With no answer the block is left as it is.
    if (answer)
        writeDllResult(block, *answer);
}

} // namespace

// No exception leaves this function; each one becomes an error box.
int32_t runFormPlugin(QWidget* appWindow, QWidget* ownerWindow, char* block, const FormPluginBody& body) noexcept
{
    try {
        runFormCall(appWindow, ownerWindow, block, body);
    } catch (const std::exception& e) {
        showEntryError(QString::fromStdString(e.what()));
    } catch (...) {
        showEntryError(QStringLiteral("Unknown exception"));
    }
    // Objects left to deleteLater go while this library is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// Any exception from `f` yields false.
bool runGuarded(const std::function<bool()>& f) noexcept
{
    try {
        return f();
    } catch (...) {
        return false;
    }
}

void showEntryError(const QString& message)
{
    // A failure while showing the box is swallowed, so it cannot escape into the callers that are
    // declared noexcept.
    try {
        ui::plainMessageBox(message, globals().applicationTitle, ui::mb::IconError, applicationWindow());
    } catch (...) {
    }
}

} // namespace cave::plugin
