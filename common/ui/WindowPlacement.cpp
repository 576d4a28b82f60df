#include "WindowPlacement.h"

#include "Settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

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

// The frame a window manager draws around the windows it shows, as far as
// it is known: that of another window of the program on the screen.
QMargins knownFrameMargins(const QWindow* except)
{
    for (QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other == except || !other->isVisible() || other->windowState() != Qt::WindowNoState)
            continue;
        if (other->type() != Qt::Window && other->type() != Qt::Dialog)
            continue;
        const QMargins margins = other->frameMargins();
        if (!margins.isNull())
            return margins;
    }
    return QMargins();
}

// Under a window manager that draws frames, a window's own frame is known
// only once the window is on the screen. The stored position is the
// frame's: the inside is placed inside the frame other windows have, and
// the frame is checked again once it is known (and the window put where
// its frame belongs, all of the frame on the screen).
class PlacementKeeper : public QObject {
  public:
    PlacementKeeper(QWidget& window, const QString& formName, const FirstOpen& first)
        : QObject(&window), m_window(window), m_formName(formName), m_first(first),
          m_managed(QGuiApplication::platformName() != QLatin1String("offscreen"))
    {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_handle) {
            // Back from maximised, the frame is checked once the window
            // manager restored it: an earlier expose still has the old frame.
            if (event->type() == QEvent::Expose && m_checkFrame && !m_awaitingRestore)
                checkFrame();
            return false;
        }
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!m_placed && !event->spontaneous())
                restore();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_placed)
                noteNormal();
            break;
        case QEvent::WindowStateChange:
            if (m_window.windowState() & kNotNormal) {
                noteOtherMargins();
                // The resize of a maximising can come before the state: a
                // normal placement of the maximised size is not one.
                const QSize maximised = m_window.size();
                while (m_normals.size() > 1 && m_normals.last().size() == maximised &&
                       m_normals[m_normals.size() - 2].size() != maximised)
                    m_normals.removeLast();
            } else if (m_managed && m_window.isVisible() &&
                       (static_cast<QWindowStateChangeEvent*>(event)->oldState() & kNotNormal)) {
                // Back to normal: the window manager's idea of the normal
                // bounds may be the maximised ones; the kept ones are put
                // back (after the window manager's own restore).
                if (!m_checkFrame && !m_normals.isEmpty())
                    m_target = m_normals.last();
                m_checkFrame = true;
                // The frame of the normal state is known once the window
                // was normal, else once the window manager restored it.
                if (!m_normalMargins.isNull()) {
                    checkFrame();
                } else {
                    m_awaitingRestore = true;
                    checkWhenRestored(frameMargins(), kRestoreChecks);
                }
            }
            break;
        case QEvent::Hide:
            // A spontaneous hide is a minimise, not a close.
            if (m_placed && !event->spontaneous()) {
                m_checkFrame = false;
                m_awaitingRestore = false;
                save();
            }
            break;
        default:
            break;
        }
        return false;
    }

  private:
    static constexpr int kNormalsKept = 8;
    static constexpr int kRestoreChecks = 75;
    static constexpr int kRestoreCheckMs = 40;

    // The frame as it is now (the window's own frame may be known before
    // the window heard of it). Just after a change of state it may still
    // be the frame of the state before.
    QMargins frameMargins() const { return m_handle && m_managed ? m_handle->frameMargins() : QMargins(); }
    // The frame a maximised (or full-screen) window had last.
    void noteOtherMargins()
    {
        if (!frameMargins().isNull())
            m_otherMargins = frameMargins();
    }
    // The frame of the normal state: a maximised window's may differ.
    QMargins normalFrameMargins() const
    {
        if (!m_normalMargins.isNull())
            return m_normalMargins;
        const QMargins known = knownFrameMargins(m_handle);
        return known.isNull() ? frameMargins() : known;
    }
    QPoint framePosition() const
    {
        if (!m_managed)
            return m_window.pos();
        // The normal frame once known: the frame read may still be the
        // maximised one while the window manager restores the window.
        const QMargins margins = m_normalMargins.isNull() ? frameMargins() : m_normalMargins;
        return m_window.geometry().topLeft() - QPoint(margins.left(), margins.top());
    }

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
        m_handle = m_window.windowHandle();
        if (m_handle)
            m_handle->installEventFilter(this);
        const Placement p = stored(screenAreas(m_window));
        // The stored bounds are those of the normal state, also when the
        // window was made maximised before it is shown.
        const Qt::WindowStates state = m_window.windowState();
        const bool maximised = p.maximised || (state & Qt::WindowMaximized);
        if (state & Qt::WindowMaximized)
            m_window.setWindowState(state & ~Qt::WindowMaximized);
        m_target = p.bounds;
        if (m_managed) {
            const QMargins margins = knownFrameMargins(m_handle);
            m_window.setGeometry(QRect(m_target.topLeft() + QPoint(margins.left(), margins.top()), m_target.size()));
            m_normals = {m_target};
        } else {
            // No window manager: the window is its frame.
            m_window.move(m_target.topLeft());
            m_window.resize(m_target.size());
            m_normals = {QRect(framePosition(), m_window.size())};
        }
        m_checkFrame = m_managed;
        if (maximised)
            m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    }

    // Once the frame is known: the frame where it was asked for, and all of
    // it on the screen's available area.
    void checkFrame()
    {
        const QMargins margins = normalFrameMargins();
        if (margins.isNull() || !m_window.isVisible() || (m_window.windowState() & kNotNormal))
            return;
        m_checkFrame = false;
        m_normalMargins = margins;
        const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
        QPoint at = m_target.topLeft();
        QSize size = m_target.size();
        if (const QScreen* screen = m_window.screen()) {
            const QRect area = screen->availableGeometry();
            size = size.boundedTo(area.size() - frame).expandedTo(m_window.minimumSize());
            at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width() - frame.width())));
            at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height() - frame.height())));
        }
        const QRect inside(at + QPoint(margins.left(), margins.top()), size);
        if (m_window.geometry() != inside)
            m_window.setGeometry(inside);
        m_target = QRect(at, size);
        m_normals = {m_target};
    }

    // After a window that opened maximised is restored: its frame is that
    // of the normal state once the window manager changed it (or after a
    // while, for a window manager that draws the same frame).
    void checkWhenRestored(const QMargins& left, int tries)
    {
        if (!m_checkFrame) {
            m_awaitingRestore = false;
            return;
        }
        const QMargins now = frameMargins();
        if ((now.isNull() || now == left) && tries > 0) {
            QTimer::singleShot(kRestoreCheckMs, this, [this, left, tries] { checkWhenRestored(left, tries - 1); });
            return;
        }
        m_awaitingRestore = false;
        checkFrame();
    }

    void noteNormal()
    {
        if (m_window.windowState() & kNotNormal) {
            noteOtherMargins();
            return;
        }
        // A frame read while the window manager restores the window is
        // still the maximised one: not the normal frame.
        if (m_managed && !m_checkFrame && !frameMargins().isNull() && frameMargins() != m_otherMargins) {
            m_normalMargins = frameMargins();
        }
        const QRect normal(framePosition(), m_window.size());
        if (!m_normals.isEmpty() && m_normals.last() == normal)
            return;
        m_normals.append(normal);
        if (m_normals.size() > kNormalsKept)
            m_normals.removeFirst();
    }

    void save() const
    {
        const Qt::WindowStates state = m_window.windowState();
        const QRect normal =
            (state & kNotNormal) && !m_normals.isEmpty() ? m_normals.last() : QRect(framePosition(), m_window.size());
        settings::SaveFormPosition(m_formName, {normal.left(), normal.top(), normal.height(), normal.width(),
                                                state.testFlag(Qt::WindowMaximized)});
    }

    QWidget& m_window;
    const QString m_formName;
    const FirstOpen m_first;
    const bool m_managed; // under a window manager, which draws frames
    QPointer<QWindow> m_handle;
    bool m_placed = false;
    bool m_checkFrame = false;      // the frame's position is still to be checked
    bool m_awaitingRestore = false; // back from maximised, the normal frame not known yet
    QRect m_target;                 // where the frame goes and the inside's size
    QMargins m_normalMargins;       // the frame of the normal state, once known
    QMargins m_otherMargins;        // the frame of the maximised state, once known
    QList<QRect> m_normals;         // the latest normal bounds, the last one current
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
    // Not hanging off the right or the bottom.
    if (left + width > area.width())
        left = std::max(0, area.width() - width);
    if (top + height > area.height())
        top = std::max(0, area.height() - height);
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
