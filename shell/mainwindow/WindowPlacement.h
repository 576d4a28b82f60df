// Where the main window goes at start: the stored position, pulled back onto
// the screen when it was saved on a larger or another screen.
#pragma once

#include "Settings.h"

#include <QRect>
#include <QSize>

namespace cave::shell {

// Left (Top) becomes 0 when below 0 or beyond the screen's width (height)
// minus 100; a width wider than the screen becomes the screen's width; a
// height taller than the screen becomes the screen's height minus 90.
settings::FormPosition clampToScreen(const settings::FormPosition& stored, const QSize& screen);

// Without a stored position: the preferred size centred on the screen, at
// most the screen's available size, maximised when the screen is smaller
// than the preferred size.
struct FirstOpen {
    QRect geometry;
    bool maximised = false;
};
FirstOpen firstOpenPlacement(const QSize& preferred, const QRect& available);

} // namespace cave::shell
