/*
 * Keeps a horizontal header with an optional strip of line edits below the captions, one edit per
 * logical section, placed in the header's viewport. While the filter row is on, syncEditors makes
 * the number of edits match count(), placeEditors aligns each edit with its section and hides the
 * edits of hidden sections, and updateHint gives the placeholder only to the first visible
 * section. Section resizes, moves and count changes, and updateGeometries, all call into these
 * three steps. Typing in an edit emits filterEdited with its logical index. Texts set from code
 * are changed with signals blocked, so they raise no filterEdited.
 */
#include "GridHeader.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace cave::ui {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionResized, this, [this] { placeEditors(); });
    // A move can change which section is shown first, so the hint may have to move as well.
    connect(this, &QHeaderView::sectionMoved, this, [this] {
        placeEditors();
        updateHint();
    });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { syncEditors(); });
}

void GridHeader::setFilterRowVisible(bool on)
{
    // Returning early on no change avoids rebuilding the edits and sending geometriesChanged
    // again.
    if (m_filterRow == on)
        return;
    m_filterRow = on;
    syncEditors();
    updateGeometry();
    // geometriesChanged tells the owning view that the header's height changed, so it can lay out
    // its viewport again.
    emit geometriesChanged();
}

void GridHeader::setFilterHint(const QString& hint)
{
    m_hint = hint;
    updateHint();
}

void GridHeader::setFilterText(int logical, const QString& text)
{
    // The edits may lag behind the section count, so they are synced first; when the filter row is
    // off there are none, and any index returns here.
    syncEditors();
    if (logical < 0 || logical >= m_editors.size())
        return;
    // With signals blocked, a text set from code does not come back as filterEdited.
    const QSignalBlocker block(m_editors[logical]);
    m_editors[logical]->setText(text);
}

QString GridHeader::filterText(int logical) const
{
    return logical >= 0 && logical < m_editors.size() ? m_editors[logical]->text() : QString();
}

void GridHeader::clearFilterTexts()
{
    for (QLineEdit* e : std::as_const(m_editors)) {
        const QSignalBlocker block(e);
        e->clear();
    }
}

QLineEdit* GridHeader::filterEditor(int logical) const
{
    return logical >= 0 && logical < m_editors.size() ? m_editors[logical] : nullptr;
}

void GridHeader::setFilterRefusal(int logical, const QString& reason)
{
    QLineEdit* edit = filterEditor(logical);
    // A tooltip equal to the reason means the colour is already right.
    if (!edit || edit->toolTip() == reason)
        return;
    edit->setToolTip(reason);
    // The palette starts from the parent's, so an empty reason restores the normal text colour and
    // a non-empty one turns it red.
    QPalette palette = edit->parentWidget()->palette();
    if (!reason.isEmpty())
        palette.setColor(QPalette::Text, Qt::red);
    edit->setPalette(palette);
}

int GridHeader::filterHeight() const
{
    // For example, a font 16 pixels high gives a 24-pixel strip; when the strip is off it is 0, so
    // the size hint and painting match a plain header.
    return m_filterRow ? fontMetrics().height() + 8 : 0;
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += filterHeight();
    return size;
}

bool GridHeader::eventFilter(QObject* watched, QEvent* event)
{
    // The filter follows every key typed; Enter ends there and reaches
    // neither the grid (a record's action) nor the window (its default button).
    if (event->type() == QEvent::KeyPress && m_editors.contains(qobject_cast<QLineEdit*>(watched))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QHeaderView::eventFilter(watched, event);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    // The caption is drawn above the strip, leaving the bottom band free for the edits.
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -filterHeight()), logical);
}

void GridHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    // The base class may have changed the section count or viewport height, so the edits are
    // synced afterwards.
    syncEditors();
}

void GridHeader::syncEditors()
{
    // With the filter row off n is 0, which deletes every edit.
    const int n = m_filterRow ? count() : 0;
    while (m_editors.size() > n)
        delete m_editors.takeLast();
    while (m_editors.size() < n) {
        // Edits are appended in order, so an edit's position in the list is its logical index; the
        // lambda captures that index by value.
        const int logical = int(m_editors.size());
        auto* edit = new QLineEdit(viewport());
        edit->setFrame(false);
        edit->setClearButtonEnabled(true);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this,
                [this, logical](const QString& text) { emit filterEdited(logical, text); });
        m_editors.append(edit);
    }
    placeEditors();
    updateHint();
}

void GridHeader::placeEditors()
{
    const int h = filterHeight();
    // The edits fill the bottom h pixels of the viewport.
    const int top = viewport()->height() - h;
    for (int i = 0; i < m_editors.size(); ++i) {
        QLineEdit* e = m_editors[i];
        const bool shown = !isSectionHidden(i);
        e->setVisible(shown);
        if (shown)
            e->setGeometry(sectionViewportPosition(i) + 1, top + 1, sectionSize(i) - 2, h - 2);
    }
}

void GridHeader::updateHint()
{
    int first = -1;
    // Walks the visual order and takes the first visible logical index, so a section moved to the
    // front gets the hint; if all are hidden, first stays -1 and no edit shows it.
    for (int v = 0; v < count() && first < 0; ++v) {
        if (!isSectionHidden(logicalIndex(v)))
            first = logicalIndex(v);
    }
    for (int i = 0; i < m_editors.size(); ++i)
        m_editors[i]->setPlaceholderText(i == first ? m_hint : QString());
}

} // namespace cave::ui
