/*
 * Restores, saves and centres window bounds through the settings store. Restoring starts from the
 * current geometry, may clamp it to the primary screen, and never resizes below the window's
 * minimum size.
 */
#include "WindowPlacement.h"

#include "FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cave::forms {

bool restorePlacement(QWidget& window, const QString& formName, bool clamp)
{
    // The current bounds are the starting values; on false the window is left untouched.
    settings::FormPosition p{window.x(), window.y(), window.height(), window.width()};
    if (!settings::LoadFormPosition(formName, p))
        return false;
    if (clamp) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen, the clamp uses 1024×768.
        p = settings::clampToScreen(p, screen ? screen->size() : QSize(1024, 768));
    }
    window.move(p.left, p.top);
    window.resize(qMax(p.width, window.minimumWidth()), qMax(p.height, window.minimumHeight()));
    return true;
}

void savePlacement(const QWidget& window, const QString& formName)
{
    // A maximised window saves its normal size, so a restore does not reopen it at full-screen
    // size.
    const QRect bounds = window.isMaximized() ? window.normalGeometry() : window.geometry();
    settings::SaveFormPosition(formName, {window.x(), window.y(), bounds.height(), bounds.width()});
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // With an area 1920 pixels wide and a window 800 wide, the left edge goes to 560.
    window.move(area.left() + (area.width() - window.width()) / 2, area.top() + (area.height() - window.height()) / 2);
}

} // namespace cave::forms
