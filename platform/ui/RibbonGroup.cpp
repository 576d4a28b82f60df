/*
 * Builds a ribbon group as a frame holding a grid of tool buttons above a caption label, plus a
 * drop-down button that replaces both while collapsed. Each add call records the action and any
 * menu in m_entries, makes a button that follows the action, and lets place put it in the grid.
 * Large buttons span the three small rows of a column, while small ones fill a column top to
 * bottom. Collapsing rebuilds the drop-down button from the caption and the first action picture.
 * Its menu is refilled from m_entries at every opening.
 */
#include "RibbonGroup.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cave::ui {

namespace {

constexpr int kSmallRows = 3;

// A large button's caption on two lines, broken at the space nearest the middle.
QString twoLineCaption(const QString& text)
{
    // simplified() trims the ends and turns each run of whitespace into a single space, so every
    // space below is one break candidate.
    const QString plain = text.simplified();
    int best = -1;
    for (int i = 0; i < plain.size(); ++i) {
        // For "Add new cave" (size 12, middle 6), the spaces at 3 and 7 lie 3 and 1 from the
        // middle, giving "Add new\ncave". On a tie the earlier space stays, since only a strictly
        // nearer one replaces it.
        if (plain[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - plain.size() / 2) < qAbs(best - plain.size() / 2)))
            best = i;
    }
    if (best < 0)
        return plain;
    return plain.left(best) + QLatin1Char('\n') + plain.mid(best + 1);
}

// Tool buttons show the icon text; keep it the wrapped form of the caption.
void wrapLargeCaption(QAction* action)
{
    const QString wrapped = twoLineCaption(action->text());
    // setIconText emits changed, which calls this again through the connection in makeButton; the
    // comparison ends that loop.
    if (action->iconText() != wrapped)
        action->setIconText(wrapped);
}

} // namespace

RibbonGroup::RibbonGroup(const QString& name, const QString& caption, QWidget* parent)
    : QFrame(parent), m_body(new QWidget(this)), m_grid(new QGridLayout(m_body)), m_caption(new QLabel(caption, this)),
      m_collapsedButton(new QToolButton(this)), m_collapsedMenu(new QMenu(this))
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 1);
    layout->setSpacing(1);
    m_grid->setSpacing(1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body, 1);
    // The body and the drop-down button share the stretching slot, and setCollapsed shows only one
    // of them.
    layout->addWidget(m_collapsedButton, 1);
    m_caption->setAlignment(Qt::AlignCenter);
    // A disabled label draws in the palette's disabled colour.
    m_caption->setEnabled(false);
    layout->addWidget(m_caption);

    m_collapsedButton->setObjectName(name + QStringLiteral("Collapsed"));
    m_collapsedButton->setAutoRaise(true);
    m_collapsedButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_collapsedButton->setIconSize(QSize(kLargeIcon, kLargeIcon));
    m_collapsedButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_collapsedButton->setPopupMode(QToolButton::InstantPopup);
    m_collapsedButton->setMenu(m_collapsedMenu);
    m_collapsedButton->hide();
    // Refilling at each opening picks up commands added after the group collapsed.
    connect(m_collapsedMenu, &QMenu::aboutToShow, this, &RibbonGroup::fillCollapsedMenu);
}

void RibbonGroup::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    if (collapsed) {
        // setCaption refreshes the button only while collapsed, so it is brought up to date here
        // on collapsing.
        refreshCollapsedButton();
        fillCollapsedMenu();
    }
    m_body->setVisible(!collapsed);
    m_caption->setVisible(!collapsed);
    m_collapsedButton->setVisible(collapsed);
}

// The group's caption and the picture of its first command that has one.
void RibbonGroup::refreshCollapsedButton()
{
    m_collapsedButton->setText(twoLineCaption(caption()));
    m_collapsedButton->setToolTip(caption());
    const auto first =
        std::find_if(m_entries.cbegin(), m_entries.cend(), [](const Entry& e) { return !e.action->icon().isNull(); });
    m_collapsedButton->setIcon(first == m_entries.cend() ? QIcon() : first->action->icon());
}

// Every command of the group; a menu button becomes a sub-menu.
void RibbonGroup::fillCollapsedMenu()
{
    // Starting empty keeps repeated openings from duplicating entries.
    m_collapsedMenu->clear();
    for (const Entry& e : m_entries) {
        if (e.menu) {
            QMenu* sub = m_collapsedMenu->addMenu(e.action->icon(), e.action->text());
            // The sub-menu lists the menu's own actions, so choosing one there does what it does
            // from the button's menu.
            sub->addActions(e.menu->actions());
        } else {
            m_collapsedMenu->addAction(e.action);
        }
    }
}

int RibbonGroup::widthWhen(bool collapsed) const
{
    const QMargins margins = layout()->contentsMargins();
    // The frame width counts on both sides, plus the layout's left and right margins, 3 and 3 as
    // set in the constructor.
    const int frame = 2 * frameWidth() + margins.left() + margins.right();
    if (collapsed) {
        // The button's text is set on collapsing; measure with the caption it will take.
        const QFontMetrics metrics(m_collapsedButton->font());
        int text = 0;
        for (const QString& line : twoLineCaption(caption()).split(QLatin1Char('\n')))
            text = std::max(text, metrics.horizontalAdvance(line));
        // A caption whose longer line is 50 pixels gives frame + 50 + 16, while a shorter one
        // still reserves the 32-pixel picture.
        return frame + std::max(kLargeIcon, text) + 16;
    }
    // When expanded, the wider of the button grid and the caption label sets the width.
    return frame + std::max(m_body->sizeHint().width(), m_caption->sizeHint().width());
}

QString RibbonGroup::caption() const
{
    return m_caption->text();
}

void RibbonGroup::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    if (m_collapsed)
        refreshCollapsedButton();
}

QToolButton* RibbonGroup::makeButton(QAction* action, bool large)
{
    auto* b = new QToolButton(m_body);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setObjectName(action->objectName());
    // A tool button follows its action's state but not its visibility.
    b->setVisible(action->isVisible());
    // b is the context, so the connection ends when the button is destroyed.
    QObject::connect(action, &QAction::visibleChanged, b, [b, action] { b->setVisible(action->isVisible()); });
    if (large) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(kLargeIcon, kLargeIcon));
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        wrapLargeCaption(action);
        // Rewrapping on each change gives a new caption, such as one in another language, its own
        // break.
        QObject::connect(action, &QAction::changed, b, [action] { wrapLargeCaption(action); });
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(kSmallIcon, kSmallIcon));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    return b;
}

void RibbonGroup::place(QToolButton* button, bool large)
{
    if (large) {
        // A large button after a partly filled small column starts a new column. For example, two
        // small buttons leave m_smallRow at 2, so m_column moves on before the large button takes
        // rows 0 to 2.
        if (m_smallRow > 0)
            ++m_column;
        m_smallRow = 0;
        m_grid->addWidget(button, 0, m_column++, kSmallRows, 1);
        return;
    }
    m_grid->addWidget(button, m_smallRow, m_column);
    // The third small button closes its column, so the next small one starts a new column at row
    // 0.
    if (++m_smallRow == kSmallRows) {
        m_smallRow = 0;
        ++m_column;
    }
}

QToolButton* RibbonGroup::addLargeButton(QAction* action)
{
    m_entries.append({action, nullptr});
    QToolButton* b = makeButton(action, true);
    place(b, true);
    return b;
}

QToolButton* RibbonGroup::addSmallButton(QAction* action)
{
    m_entries.append({action, nullptr});
    QToolButton* b = makeButton(action, false);
    place(b, false);
    return b;
}

QToolButton* RibbonGroup::addMenuButton(QAction* action, QMenu* menu, bool large)
{
    m_entries.append({action, menu});
    QToolButton* b = makeButton(action, large);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    place(b, large);
    return b;
}

QToolButton* RibbonGroup::button(const QAction* action) const
{
    // Only direct children of the body are searched, so the collapsed drop-down button, a child of
    // the frame, is never returned.
    for (QToolButton* b : m_body->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->defaultAction() == action)
            return b;
    }
    return nullptr;
}

} // namespace cave::ui
