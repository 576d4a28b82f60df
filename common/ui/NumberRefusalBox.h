// Tells the user why a number typed into a field was refused.
#pragma once

#include "NumberFit.h"

namespace cave {

void ShowNumberRefusal(const QString& text, NumberRefusal reason, const NumberColumn& column);

} // namespace cave
