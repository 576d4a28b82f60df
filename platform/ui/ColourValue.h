// Colours stored as integers the way the database keeps them: 0x00BBGGRR.
#pragma once

#include <QColor>
#include <QVariant>

namespace cave::ui {

// Invalid colour for a null or non-numeric value.
QColor colourFromValue(const QVariant& value);
int colourToValue(const QColor& colour);

// The stored value of pure green (0x008000), which the types of drink refuse.
inline constexpr int kGreenColourValue = 0x008000;

} // namespace cave::ui
