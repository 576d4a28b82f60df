// Where the main window goes at start: the clamp every form uses, or the
// first-open placement when nothing was stored.
#pragma once

#include "FormPlacement.h"

#include <QRect>
#include <QSize>

namespace cave::shell {

using settings::clampToScreen;

// Without a stored position: the preferred size centred on the screen, at
// most the screen's available size, maximised when the screen is smaller
// than the preferred size.
struct FirstOpen {
    QRect geometry;
    bool maximised = false;
};
FirstOpen firstOpenPlacement(const QSize& preferred, const QRect& available);

} // namespace cave::shell
