// Windows open where the user left them: position and size stored under
// "Forms\<name>" of the user's registry values with the maximised state
// beside them, put back on a screen that is there.
//
//     resize(designedSize);                        // the size of a first open
//     ui::keepWindowPlacement(*this, formName());  // once, in the constructor
//
// The window is placed when it is first shown and its placement is stored
// each time the program hides it (closed, or a dialog's done()). The stored
// position is the frame's (what the window manager draws around the
// window), the size the inside's.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QString;
class QWidget;

namespace cave::ui {

// Where a window goes: the frame's top-left and the inside's size of its
// normal (not maximised) state, and whether it is maximised over it.
struct Placement {
    QRect bounds;
    bool maximised = false;
};

// How a window opens when nothing was stored for it: centred, at `size`
// (empty: the window's own) bounded by the screen.
struct FirstOpen {
    QSize size;
    // Maximised when the screen is smaller than `size`.
    bool maximiseOnSmallerScreen = false;
};

// Stored bounds pulled onto `area` (a screen's available geometry): Left
// (Top) back to the area's edge when before it or less than 100 pixels from
// its far side; a width wider than the area becomes the area's width, a
// height taller than the area the area's height minus 90, and a window
// hanging off the area's right or bottom moves left or up.
QRect keptOnArea(const QRect& bounds, const QRect& area);

// Stored bounds kept on the area they overlap most, else on `areas`' first
// (the screen the window opens on).
QRect keptOnScreens(const QRect& bounds, const QList<QRect>& areas);

// A first open on `area`.
Placement firstPlacement(const FirstOpen& first, const QSize& own, const QRect& area);

// Places `window` from its stored placement when it is first shown (once
// its frame is known, all of the frame on the screen), puts the normal
// bounds back when the window returns from maximised, and stores the
// placement whenever it is hidden. The keeper is a child of the
// window; call once, after the window has its designed size.
void keepWindowPlacement(QWidget& window, const QString& formName, const FirstOpen& first = {});

} // namespace cave::ui
