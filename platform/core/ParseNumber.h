// The one rule for reading a number typed or stored as text: blanks around
// it are ignored; "12.5" is read in every locale, and the locale's own form
// ("12,5", "1 234,5", "28,125" in French) too; a lone comma is taken as the
// decimal separator when the locale reads nothing.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace cave {

std::optional<double> parseNumber(const QString& text, const QLocale& locale = QLocale());

// A number typed into a list, read the same whatever the locale: "," or "."
// before the decimals ("0,375" is 0.375 everywhere), blanks between groups
// of digits ("1 500"), an optional sign; nothing for anything else.
std::optional<double> parseTypedNumber(const QString& text);

} // namespace cave
