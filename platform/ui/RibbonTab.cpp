/*
 * Keeps a tab's groups in one horizontal row inside a scroll area and folds groups whenever the
 * width or a group's size changes. Groups go in before a trailing stretch, so groups() reads them
 * in row order. fitGroups runs on each resize and also after the content asks for a new layout,
 * where a burst of such requests becomes one deferred call.
 */
#include "RibbonTab.h"

#include "RibbonGroup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>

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
    // A group whose width changed (a caption in another language, a button
    // shown) asks its row again: fit the groups anew once it has.
    m_content->installEventFilter(this);
}

bool RibbonTab::eventFilter(QObject* watched, QEvent* event)
{
    // m_fitPending lets a burst of layout requests queue just one fit, and the zero timer runs it
    // after the pending events.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_fitPending) {
        m_fitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_fitPending = false;
            fitGroups();
        });
    }
    return QScrollArea::eventFilter(watched, event);
}

RibbonGroup* RibbonTab::addGroup(const QString& name, const QString& caption)
{
    auto* g = new RibbonGroup(name, caption, m_content);
    // count() - 1 is the stretch added in the constructor, so each new group lands just before it,
    // right of the earlier groups.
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
        // The stretch item has no widget, so the cast skips it.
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
    // What remains for the groups themselves is the viewport less the row margins and the gaps
    // between groups.
    const int available =
        viewport()->width() - margins.left() - margins.right() - m_row->spacing() * int(all.size() - 1);
    QList<int> expanded, collapsed;
    for (const RibbonGroup* g : all) {
        expanded << g->widthWhen(false);
        collapsed << g->widthWhen(true);
    }
    // Collapse from the right until the row fits, the groups of the main
    // commands after all others.
    QList<qsizetype> order;
    // order lists the ordinary groups right to left, then the folded-last ones right to left.
    for (bool last : {false, true})
        for (qsizetype i = all.size() - 1; i >= 0; --i)
            if (all[i]->isFoldedLast() == last)
                order << i;
    QList<bool> collapse(all.size(), false);
    int needed = std::accumulate(expanded.cbegin(), expanded.cend(), 0);
    // With 300 available, expanded widths 150, 120 and 100 (370 in all) and 60 each collapsed, the
    // rightmost folds (330), then the middle (270 fits), and the first stays open.
    for (qsizetype i : order) {
        if (needed <= available)
            break;
        collapse[i] = true;
        needed += collapsed[i] - expanded[i];
    }
    for (qsizetype i = 0; i < all.size(); ++i) {
        // setCollapsed rebuilds the drop-down button and its menu, so only groups whose state
        // changes are touched.
        if (all[i]->isCollapsed() != collapse[i])
            all[i]->setCollapsed(collapse[i]);
    }
}

void RibbonTab::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The base class resizes the viewport first, and fitGroups reads its new width.
    fitGroups();
}

} // namespace cave::ui
