// Stored window positions for forms that do not descend from the sheet
// template: put back (optionally pulled onto the screen) and saved.
#pragma once

class QString;
class QWidget;

namespace cave::forms {

// Applies the stored bounds of `formName`; with `clamp`, pulled onto the
// screen as the sheet template does. False when none were stored.
bool restorePlacement(QWidget& window, const QString& formName, bool clamp = true);
void savePlacement(const QWidget& window, const QString& formName);
// Puts the window in the middle of the primary screen.
void centreOnScreen(QWidget& window);

} // namespace cave::forms
