#include "WindowPlacement.h"

#include "Settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cave::ui {

namespace {

constexpr int kVisibleMargin = 100;
constexpr int kHeightMargin = 90;
constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The available areas of the screens, the window's own first.
QList<QRect> screenAreas(const QWidget& window)
{
    QList<QRect> areas;
    const QScreen* home = window.screen();
    if (home)
        areas << home->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != home)
            areas << screen->availableGeometry();
    if (areas.isEmpty())
        areas << QRect(0, 0, 1024, 768);
    return areas;
}

class PlacementKeeper : public QObject {
  public:
    PlacementKeeper(QWidget& window, const QString& formName, const FirstOpen& first)
        : QObject(&window), m_window(window), m_formName(formName), m_first(first)
    {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!m_placed && !event->spontaneous())
                restore();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_placed && !(m_window.windowState() & kNotNormal))
                m_normal = QRect(m_window.pos(), m_window.size());
            break;
        case QEvent::Hide:
            // A spontaneous hide is a minimise, not a close.
            if (m_placed && !event->spontaneous())
                save();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    Placement stored(const QList<QRect>& areas) const
    {
        settings::FormPosition p{m_window.x(), m_window.y(), m_window.height(), m_window.width()};
        if (!settings::LoadFormPosition(m_formName, p))
            return firstPlacement(m_first, m_window.size(), areas.first());
        QSize size(p.width, p.height);
        if (size.isEmpty())
            size = m_window.size();
        return {keptOnScreens(QRect(QPoint(p.left, p.top), size), areas), p.maximised};
    }

    void restore()
    {
        m_placed = true;
        const Placement p = stored(screenAreas(m_window));
        // The stored bounds are those of the normal state, also when the
        // window was made maximised before it is shown.
        const Qt::WindowStates state = m_window.windowState();
        const bool maximised = p.maximised || (state & Qt::WindowMaximized);
        if (state & Qt::WindowMaximized)
            m_window.setWindowState(state & ~Qt::WindowMaximized);
        m_window.move(p.bounds.topLeft());
        m_window.resize(p.bounds.size());
        m_normal = QRect(m_window.pos(), m_window.size());
        if (maximised)
            m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    }

    void save() const
    {
        const Qt::WindowStates state = m_window.windowState();
        const QRect normal = (state & kNotNormal) ? m_normal : QRect(m_window.pos(), m_window.size());
        settings::SaveFormPosition(m_formName, {normal.left(), normal.top(), normal.height(), normal.width(),
                                                state.testFlag(Qt::WindowMaximized)});
    }

    QWidget& m_window;
    const QString m_formName;
    const FirstOpen m_first;
    bool m_placed = false;
    QRect m_normal; // the bounds of the last normal state
};

} // namespace

QRect keptOnArea(const QRect& bounds, const QRect& area)
{
    int left = bounds.left() - area.left();
    int top = bounds.top() - area.top();
    int width = bounds.width();
    int height = bounds.height();
    if (left > area.width() - kVisibleMargin || left < 0)
        left = 0;
    if (top > area.height() - kVisibleMargin || top < 0)
        top = 0;
    if (width > area.width())
        width = area.width();
    if (height > area.height())
        height = area.height() - kHeightMargin;
    return QRect(area.left() + left, area.top() + top, width, height);
}

QRect keptOnScreens(const QRect& bounds, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return bounds;
    const QRect* best = &areas.first();
    qint64 bestOverlap = 0;
    for (const QRect& area : areas) {
        const QRect overlap = area.intersected(bounds);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = &area;
        }
    }
    return keptOnArea(bounds, *best);
}

Placement firstPlacement(const FirstOpen& first, const QSize& own, const QRect& area)
{
    const QSize wanted = first.size.isEmpty() ? own : first.size;
    QRect bounds(QPoint(0, 0), wanted.boundedTo(area.size()));
    bounds.moveCenter(area.center());
    const bool smaller = area.width() < wanted.width() || area.height() < wanted.height();
    return {keptOnArea(bounds, area), first.maximiseOnSmallerScreen && smaller};
}

void keepWindowPlacement(QWidget& window, const QString& formName, const FirstOpen& first)
{
    new PlacementKeeper(window, formName, first);
}

} // namespace cave::ui
