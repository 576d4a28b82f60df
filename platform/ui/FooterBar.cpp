/*
 * Paints a footer strip aligned under a tree view's columns, asking the owner's callbacks for each
 * column's text and alignment by logical index. It repaints whenever a header section is resized
 * or moved or the view scrolls sideways, so its cells follow the columns.
 */
#include "FooterBar.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

namespace cave::ui {

FooterBar::FooterBar(QTreeView* view, TextOf text, AlignmentOf alignment, QWidget* parent)
    : QWidget(parent), m_view(view), m_text(std::move(text)), m_alignment(std::move(alignment))
{
    auto repaint = [this] { update(); };
    connect(view->header(), &QHeaderView::sectionResized, this, repaint);
    connect(view->header(), &QHeaderView::sectionMoved, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    setAutoFillBackground(true);
}

QSize FooterBar::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const QHeaderView* header = m_view->header();
    // The viewport's left edge in this widget's coordinates, taken through the shared parent;
    // section viewport positions already include the horizontal scroll.
    const int origin = m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    // Sections are walked in visual order and mapped to logical indexes, so moved columns paint
    // where they are shown.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        const QRect cell(origin + header->sectionViewportPosition(logical), 1, header->sectionSize(logical),
                         height() - 2);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString t = m_text(logical);
        if (t.isEmpty())
            continue;
        p.setPen(palette().color(QPalette::ButtonText));
        const QRect inner = cell.adjusted(3, 0, -3, 0);
        // Only the horizontal part of the callback's alignment is kept; text is centred vertically
        // and elided to fit inside 3-pixel padding.
        p.drawText(inner, (m_alignment(logical) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(t, Qt::ElideRight, inner.width()));
    }
}

} // namespace cave::ui
