// The dish search: the typed text, the text with accents and signs folded
// to plain letters (blanks and "-" to "?"), and the text with blanks as
// "-", each matched as text with case, accents and ligatures folded on
// both sides.
#pragma once

#include "BoundFilter.h"

#include <optional>

namespace cave::dishpairing {

QString foldDishText(const QString& text);
// Nothing when the trimmed text is shorter than three characters.
std::optional<forms::BoundFilter> dishSearchFilter(const QString& typed);

} // namespace cave::dishpairing
