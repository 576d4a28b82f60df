/*
 * Pulls a stored window position and size back inside the current screen, one edge or dimension at
 * a time.
 */
#include "FormPlacement.h"

namespace cave::settings {

FormPosition clampToScreen(const FormPosition& stored, const QSize& screen)
{
    FormPosition p = stored;
    // With a 1920 x 1080 screen, a left of 1850 is beyond 1820 and becomes 0, while a left of 1820
    // stays.
    if (p.left > screen.width() - 100 || p.left < 0)
        p.left = 0;
    if (p.top > screen.height() - 100 || p.top < 0)
        p.top = 0;
    if (p.width > screen.width())
        p.width = screen.width();
    // A height of 1200 on a 1080 screen becomes 990; a height of exactly 1080 is not taller and
    // stays 1080.
    if (p.height > screen.height())
        p.height = screen.height() - 90;
    return p;
}

} // namespace cave::settings
