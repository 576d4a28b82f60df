// Plug-in side of the protocol: the exported entry points and the common body
// of a form plug-in's OpenFormDLL (read the block, adopt the host's window,
// open this module's own data module, run the form, answer, free everything).
#pragma once

#include "DllParams.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

#define CAVE_PLUGIN_ENTRY extern "C" __attribute__((visibility("default")))

// Form plug-ins: the block is read and may be answered in place. Returns 0.
CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block);
// Wine record: shows another wine while OpenFormDLL runs.
CAVE_PLUGIN_ENTRY bool GotoRecord(int32_t wineKey);
// Report plug-ins: the block is only read.
CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block);

namespace cave::plugin {

using OpenFormDllFn = int32_t (*)(QWidget*, QWidget*, char*);
using GotoRecordFn = bool (*)(int32_t);
using ImprimeEtatFn = bool (*)(QWidget*, const char*);

struct FormPluginCall {
    QWidget* applicationWindow;
    QWidget* ownerWindow;
    const DllParams& params;
};

// A plug-in's own part of the call: read its keys, create and show its form
// modally, and return the answer, or nothing to leave the block unchanged.
// It may throw: the common body catches.
using FormPluginBody = std::function<std::optional<QString>(const FormPluginCall&)>;

// The common body of OpenFormDLL. Resets the module's globals, reads the
// common keys, adopts the host's window as this module's application window,
// creates and connects this module's data module, runs `body`, writes its
// answer when it fits the host's buffer, then disconnects and frees the data
// module and gives the window back. Any failure is shown to the user and
// leaves the block as it came. Always returns 0.
int32_t runFormPlugin(QWidget* appWindow, QWidget* ownerWindow, char* block, const FormPluginBody& body) noexcept;

// Runs `f` for an entry point that answers a Boolean: false on any exception.
bool runGuarded(const std::function<bool()>& f) noexcept;

// Shows the message of a failure caught at an entry point (error style).
void showEntryError(const QString& message);

} // namespace cave::plugin
