// The settings loads run when a module starts.
#pragma once

namespace cave {

// The program's load: skin, product version, last saved grid, language.
// False when it failed (the program then stops).
bool LoadStartupSettings();

// A plug-in's load; on failure it shows "RegistryAccessError" and answers
// false, and the plug-in answers nothing (a plug-in never ends the process).
bool LoadPluginSettings();

} // namespace cave
