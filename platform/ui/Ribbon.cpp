/*
 * Lays out the ribbon as a top row holding the application button and a tab bar, above a stacked
 * widget with one RibbonTab page per tab. addTab fills bar and stack together, so a tab's index is
 * its page's index, and tabs are found by the page's object name. Switching tabs in the bar flips
 * the page and emits currentTabChanged with the new name. beginUpdate and endUpdate nest through a
 * counter, and only the outermost end refits every tab's groups and repaints.
 */
#include "Ribbon.h"

#include "RibbonGroup.h"
#include "RibbonTab.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::ui {

namespace {

// Room for a large button (picture and two caption lines) and a group caption.
constexpr int kPageHeight = 104;

} // namespace

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent), m_appButton(new QToolButton(this)), m_tabs(new QTabBar(this)), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("Ribbon"));
    m_appButton->setObjectName(QStringLiteral("ApplicationButton"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setAutoRaise(true);
    m_appButton->setText(QStringLiteral("\u2630"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    // A fixed page height, together with the Fixed vertical policy below, keeps the ribbon equally
    // tall whatever tab is shown.
    m_pages->setFixedHeight(kPageHeight);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    top->addWidget(m_appButton);
    top->addWidget(m_tabs);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_pages);
    // Ignored horizontally: the ribbon takes whatever width it is given, and its tabs fold groups
    // instead of widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        emit currentTabChanged(currentTab());
    });
}

RibbonTab* Ribbon::addTab(const QString& name, const QString& caption)
{
    // RibbonTab sets the name as the page's object name, which is the key tabIndex searches for.
    auto* t = new RibbonTab(name, caption, m_pages);
    m_pages->addWidget(t);
    m_tabs->addTab(caption);
    return t;
}

int Ribbon::tabIndex(const QString& name) const
{
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->objectName() == name)
            return i;
    }
    return -1;
}

RibbonTab* Ribbon::tab(const QString& name) const
{
    const int i = tabIndex(name);
    return i < 0 ? nullptr : static_cast<RibbonTab*>(m_pages->widget(i));
}

QStringList Ribbon::tabNames() const
{
    QStringList names;
    for (int i = 0; i < m_pages->count(); ++i)
        names << m_pages->widget(i)->objectName();
    return names;
}

void Ribbon::setTabCaption(const QString& name, const QString& caption)
{
    const int i = tabIndex(name);
    if (i < 0)
        return;
    // The page and the bar each keep the caption; tabCaption reads the bar's copy.
    tab(name)->setCaption(caption);
    m_tabs->setTabText(i, caption);
}

QString Ribbon::tabCaption(const QString& name) const
{
    const int i = tabIndex(name);
    return i < 0 ? QString() : m_tabs->tabText(i);
}

void Ribbon::setCurrentTab(const QString& name)
{
    const int i = tabIndex(name);
    if (i >= 0)
        m_tabs->setCurrentIndex(i);
}

QString Ribbon::currentTab() const
{
    const QWidget* page = m_pages->currentWidget();
    return page ? page->objectName() : QString();
}

void Ribbon::setApplicationMenu(QMenu* menu)
{
    m_appButton->setMenu(menu);
}

void Ribbon::beginUpdate()
{
    // Only the first of nested begins turns painting off: two begins and two ends repaint once, at
    // the second end.
    if (m_updates++ == 0)
        setUpdatesEnabled(false);
}

void Ribbon::endUpdate()
{
    // An end without a matching begin finds the counter at 0 and does nothing.
    if (m_updates > 0 && --m_updates == 0) {
        // Captions may have changed the groups' widths.
        for (const QString& name : tabNames())
            tab(name)->fitGroups();
        setUpdatesEnabled(true);
    }
}

} // namespace cave::ui
