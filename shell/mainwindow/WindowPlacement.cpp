#include "WindowPlacement.h"

namespace cave::shell {

settings::FormPosition clampToScreen(const settings::FormPosition& stored, const QSize& screen)
{
    settings::FormPosition p = stored;
    if (p.left > screen.width() - 100 || p.left < 0)
        p.left = 0;
    if (p.top > screen.height() - 100 || p.top < 0)
        p.top = 0;
    if (p.width > screen.width())
        p.width = screen.width();
    if (p.height > screen.height())
        p.height = screen.height() - 90;
    return p;
}

FirstOpen firstOpenPlacement(const QSize& preferred, const QRect& available)
{
    const QSize size = preferred.boundedTo(available.size());
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(available.center());
    return {geometry, available.width() < preferred.width() || available.height() < preferred.height()};
}

} // namespace cave::shell
