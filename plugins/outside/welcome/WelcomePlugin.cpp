// Outside plug-in "welcome": the first-run greeting. No answer.
#include "DllCommon.h"
#include "InfoWindow.h"
#include "OutsideText.h"

using namespace cave;

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    // Shows the greeting window modally and answers nothing to the host.
    return plugin::runFormPlugin(
        appWindow, ownerWindow, block, [](const plugin::FormPluginCall& call) -> std::optional<QString> {
            const QString section = QStringLiteral("TF_Welcome");
            // Each formText call takes the TF_Welcome section, a key, and English text for that
            // key as its third argument.
            outside::InfoWindow window(
                call.ownerWindow, outside::formText(section, QStringLiteral("FormTitle"), QStringLiteral("Welcome")),
                outside::formText(section, QStringLiteral("WelcomeText"),
                                  QStringLiteral("Welcome to your cellar. Add a wine from the ribbon, record its "
                                                 "purchases, and open the help for a tour of the program.")));
            window.exec();
            // Returning nullopt gives the host no answer, unlike stock, which answers a slot
            // count.
            return std::nullopt;
        });
}
