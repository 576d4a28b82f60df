// Tells the user why a number typed into a field was refused.
#pragma once

#include "NumberFit.h"

#include <optional>

class QLineEdit;

namespace cave {

void ShowNumberRefusal(const QString& text, NumberRefusal reason, const NumberColumn& column);

// The number typed in an unbound field (null when blank), or nothing after
// telling the user why it does not fit `column`.
std::optional<QVariant> typedNumber(const QLineEdit* edit, const NumberColumn& column);

} // namespace cave
