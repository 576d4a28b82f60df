#include "RibbonTab.h"

#include "RibbonGroup.h"

#include <QHBoxLayout>

#include <numeric>

namespace cave::ui {

RibbonTab::RibbonTab(const QString& name, const QString& caption, QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_row(new QHBoxLayout(m_content)), m_caption(caption)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The last resort when even collapsed groups do not fit.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(3);
    m_row->addStretch();
    setWidget(m_content);
}

RibbonGroup* RibbonTab::addGroup(const QString& name, const QString& caption)
{
    auto* g = new RibbonGroup(name, caption, m_content);
    m_row->insertWidget(m_row->count() - 1, g);
    return g;
}

RibbonGroup* RibbonTab::group(const QString& name) const
{
    return m_content->findChild<RibbonGroup*>(name, Qt::FindDirectChildrenOnly);
}

QList<RibbonGroup*> RibbonTab::groups() const
{
    QList<RibbonGroup*> out;
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto* g = qobject_cast<RibbonGroup*>(m_row->itemAt(i)->widget()))
            out << g;
    }
    return out;
}

void RibbonTab::fitGroups()
{
    const QList<RibbonGroup*> all = groups();
    if (all.isEmpty())
        return;
    const QMargins margins = m_row->contentsMargins();
    const int available =
        viewport()->width() - margins.left() - margins.right() - m_row->spacing() * int(all.size() - 1);
    QList<int> expanded, collapsed;
    for (const RibbonGroup* g : all) {
        expanded << g->widthWhen(false);
        collapsed << g->widthWhen(true);
    }
    // Collapse from the right until the row fits.
    qsizetype firstCollapsed = all.size();
    int needed = std::accumulate(expanded.cbegin(), expanded.cend(), 0);
    while (needed > available && firstCollapsed > 0) {
        --firstCollapsed;
        needed += collapsed[firstCollapsed] - expanded[firstCollapsed];
    }
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i]->setCollapsed(i >= firstCollapsed);
}

void RibbonTab::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitGroups();
}

} // namespace cave::ui
