/*
 * Clips the preferred size to the available area and centres it there. It sets maximised when
 * either available dimension is smaller than the preferred one.
 */
#include "WindowPlacement.h"

namespace cave::shell {

FirstOpen firstOpenPlacement(const QSize& preferred, const QRect& available)
{
    const QSize size = preferred.boundedTo(available.size());
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(available.center());
    return {geometry, available.width() < preferred.width() || available.height() < preferred.height()};
}

} // namespace cave::shell
