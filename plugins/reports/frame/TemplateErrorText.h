// The message of a report template that cannot be loaded, in the language of
// the call: each error's text comes from the language file (section
// "TemplateErrors") by its key, the engine's English where the file has none.
#pragma once

#include "TemplateReader.h"

namespace cave::reports {

QString templateErrorText(const report::TemplateLoadError& error);

} // namespace cave::reports
