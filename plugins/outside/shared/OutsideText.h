// Texts of the outside plug-ins: the language file's text when it has one,
// else an English fallback.
#pragma once

#include <QString>

namespace cave::outside {

// Key of the form's own section.
QString formText(const QString& section, const QString& key, const QString& fallback);
// Key of "CommonMessages".
QString commonText(const QString& key, const QString& fallback);

} // namespace cave::outside
