#include "RibbonGroup.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::ui {

namespace {

constexpr int kSmallRows = 3;

// A large button's caption on two lines, broken at the space nearest the middle.
QString twoLineCaption(const QString& text)
{
    const QString plain = text.simplified();
    int best = -1;
    for (int i = 0; i < plain.size(); ++i) {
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
    if (action->iconText() != wrapped)
        action->setIconText(wrapped);
}

} // namespace

RibbonGroup::RibbonGroup(const QString& name, const QString& caption, QWidget* parent)
    : QFrame(parent), m_grid(new QGridLayout), m_caption(new QLabel(caption, this))
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 1);
    layout->setSpacing(1);
    m_grid->setSpacing(1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_grid, 1);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setEnabled(false);
    layout->addWidget(m_caption);
}

QString RibbonGroup::caption() const
{
    return m_caption->text();
}

void RibbonGroup::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QToolButton* RibbonGroup::makeButton(QAction* action, bool large)
{
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setObjectName(action->objectName());
    if (large) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(kLargeIcon, kLargeIcon));
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        wrapLargeCaption(action);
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
        if (m_smallRow > 0)
            ++m_column;
        m_smallRow = 0;
        m_grid->addWidget(button, 0, m_column++, kSmallRows, 1);
        return;
    }
    m_grid->addWidget(button, m_smallRow, m_column);
    if (++m_smallRow == kSmallRows) {
        m_smallRow = 0;
        ++m_column;
    }
}

QToolButton* RibbonGroup::addLargeButton(QAction* action)
{
    QToolButton* b = makeButton(action, true);
    place(b, true);
    return b;
}

QToolButton* RibbonGroup::addSmallButton(QAction* action)
{
    QToolButton* b = makeButton(action, false);
    place(b, false);
    return b;
}

QToolButton* RibbonGroup::addMenuButton(QAction* action, QMenu* menu, bool large)
{
    QToolButton* b = makeButton(action, large);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    place(b, large);
    return b;
}

QToolButton* RibbonGroup::button(const QAction* action) const
{
    for (QToolButton* b : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->defaultAction() == action)
            return b;
    }
    return nullptr;
}

} // namespace cave::ui
