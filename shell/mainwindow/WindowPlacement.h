// Where the main window goes when no position was stored.
#pragma once

#include <QRect>
#include <QSize>

namespace cave::shell {

// The preferred size centred on the screen, at most the screen's available
// size, maximised when the screen is smaller than the preferred size.
struct FirstOpen {
    QRect geometry;
    bool maximised = false;
};
FirstOpen firstOpenPlacement(const QSize& preferred, const QRect& available);

} // namespace cave::shell
