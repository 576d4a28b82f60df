// Where a window goes when it opens: its stored position, pulled back onto
// the screen when it was saved on a larger or another screen.
#pragma once

#include "Settings.h"

#include <QSize>

namespace cave::settings {

// Left (Top) becomes 0 when below 0 or beyond the screen's width (height)
// minus 100; a width wider than the screen becomes the screen's width; a
// height taller than the screen becomes the screen's height minus 90.
FormPosition clampToScreen(const FormPosition& stored, const QSize& screen);

} // namespace cave::settings
