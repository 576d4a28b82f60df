/*
 * Paints, sizes and edits the cells of a GroupingModel. paint sends group footers and other
 * non-record rows to the style, and sends record rows through paintRecordCell. paintRecordCell
 * applies the content style, runs the column's painter hook, and then draws by column kind.
 * createEditor picks a widget from the column's editor kind. setEditorData and setModelData then
 * recognise that widget again by its type and move values between it and the model. Check box
 * cells have no editor and are toggled in editorEvent. sizeHint gives every record row one height,
 * from setRowHeight or from the pictures and painter heights.
 */
#include "GridDelegate.h"

#include "ParseNumber.h"

#include "ColourValue.h"
#include "DateEdit.h"
#include "GridColumn.h"
#include "GridRoles.h"
#include "GroupingModel.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace cave::ui {

namespace {

// Dynamic property on the colour editor's button that holds the colour being edited: setEditorData
// writes it, the button's click handler replaces it, and setModelData reads it.
constexpr const char* kColourProperty = "caveColour";

// Uses the view's own style when the option names a widget, and the application style otherwise.
QStyle* styleOf(const QStyleOptionViewItem& opt)
{
    return opt.widget ? opt.widget->style() : QApplication::style();
}

// Only a QPixmap or a QImage yields a picture; any other variant, null included, gives a null
// pixmap, which drawPicture skips.
QPixmap asPixmap(const QVariant& v)
{
    if (v.canConvert<QPixmap>() && v.metaType().id() == QMetaType::QPixmap)
        return v.value<QPixmap>();
    if (v.metaType().id() == QMetaType::QImage)
        return QPixmap::fromImage(v.value<QImage>());
    return QPixmap();
}

// The size is clipped to the cell before aligning, and the direction is fixed left-to-right. For
// example, a 40x40 picture centred in a 100x20 cell gets a 40x20 rect, 30 pixels in from the left.
QRect alignedRect(const QRect& cell, const QSize& size, Qt::Alignment alignment)
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size.boundedTo(cell.size()), cell);
}

// Clicking opens the colour dialog on the colour stored in the property; a cancelled dialog
// returns an invalid colour, so the previous value stays.
QWidget* colourEditor(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setAutoFillBackground(true);
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        const QColor chosen = QColorDialog::getColor(button->property(kColourProperty).value<QColor>(), button);
        if (chosen.isValid())
            button->setProperty(kColourProperty, chosen);
    });
    return button;
}

// Items keep the column's order and carry their value as item data, which setEditorData matches
// against and setModelData stores.
QWidget* comboEditor(QWidget* parent, const GridColumn& column)
{
    auto* combo = new QComboBox(parent);
    for (const ComboItem& item : column.items)
        combo->addItem(QIcon(item.picture), item.description, item.value);
    return combo;
}

// Blank or whitespace-only text becomes a null variant. Text that readTypedNumber reads as a
// number becomes its value. Anything else is stored as the trimmed text, and the model decides
// what to do with it.
QVariant numberFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    const TypedNumber d = readTypedNumber(t);
    return d.state == TypedNumber::State::Number ? QVariant(d.value) : QVariant(t);
}

} // namespace

GridDelegate::GridDelegate(GroupingModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
{
}

// A null painter removes both the hook and its height for that column; the height is what
// pictureRowHeight reserves for the painter.
void GridDelegate::setCellPainter(int column, CellPainter painter, int height)
{
    if (painter) {
        m_painters.insert(column, std::move(painter));
        m_painterHeights.insert(column, height);
    } else {
        m_painters.remove(column);
        m_painterHeights.remove(column);
    }
}

// Takes the maximum over visible columns of each image combo picture's height plus 2 and each
// painter's height, and gives 0 when nothing needs room. For example, pictures 16 and 24 high and
// a painter height of 20 give 26. A hidden column's painter height is ignored.
int GridDelegate::pictureRowHeight() const
{
    int height = 0;
    const QList<GridColumn>& columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].visible)
            continue;
        if (columns[c].kind == ColumnKind::ImageCombo)
            for (const ComboItem& item : columns[c].items)
                height = std::max(height, item.picture.height() + 2);
        height = std::max(height, m_painterHeights.value(c));
    }
    return height;
}

// As with painters, a null style removes the column's hook.
void GridDelegate::setContentStyle(int column, ContentStyle style)
{
    if (style)
        m_styles.insert(column, std::move(style));
    else
        m_styles.remove(column);
}

void GridDelegate::clearHooks()
{
    m_painters.clear();
    m_styles.clear();
    m_rowStyle = nullptr;
}

// Group footers are drawn bold on the palette's alternate base. Every other non-record row gets
// the style's plain drawing, and only record rows reach styles, painters and kind drawing.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const auto kind = RowKind(index.data(RowKindRole).toInt());
    if (kind == RowKind::GroupFooter) {
        opt.font.setBold(true);
        opt.backgroundBrush = opt.palette.alternateBase();
        styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        return;
    }
    if (kind != RowKind::Master) {
        styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        return;
    }
    paintRecordCell(painter, opt, index);
}

// The content style is applied to opt first, so both the hook and the kind drawing see it. The
// hook runs between save and restore so that its painter state does not carry over. A hook
// answering false falls through to the kind drawing, over the background already drawn.
void GridDelegate::paintRecordCell(QPainter* painter, QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    const int c = index.column();
    const GridColumn& column = m_model->column(c);
    const GridRow row = m_model->rowAt(index);
    applyStyle(opt, row, c);
    const auto painterHook = m_painters.constFind(c);
    if (painterHook != m_painters.constEnd()) {
        drawBackground(painter, opt);
        painter->save();
        const bool drawn = (*painterHook)(*painter, opt, row, index.data(RawValueRole));
        painter->restore();
        if (drawn)
            return;
    }
    // Check boxes, pictures, image combos without a description, and colours are drawn here in
    // full. The other kinds, and image combos with a description, fall through to the style, which
    // draws whatever display text and decoration the model gives.
    switch (column.kind) {
    case ColumnKind::CheckBox:
        drawBackground(painter, opt);
        drawCheck(painter, opt, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return;
    case ColumnKind::Picture:
        drawBackground(painter, opt);
        drawPicture(painter, opt, index.data(Qt::DecorationRole), column.alignment);
        return;
    case ColumnKind::ImageCombo:
        if (column.showDescription)
            break;
        drawBackground(painter, opt);
        drawPicture(painter, opt, index.data(Qt::DecorationRole), column.alignment);
        return;
    case ColumnKind::Colour: {
        drawBackground(painter, opt);
        // An invalid colour, such as one read from a null value, leaves only the background. The
        // swatch is inset 3 pixels on each side, so an 80x20 cell gets a 74x14 swatch.
        const QColor colour = colourFromValue(index.data(RawValueRole));
        if (colour.isValid())
            painter->fillRect(opt.rect.adjusted(3, 3, -3, -3), colour);
        return;
    }
    default:
        break;
    }
    styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

// A column's own hook takes precedence over the row style, even when it returns no style; then
// nothing is applied, not even the row style. Backgrounds are skipped on selected cells so the
// selection colour shows, invalid colours leave the palette as it is, and bold can only be
// switched on.
void GridDelegate::applyStyle(QStyleOptionViewItem& opt, const GridRow& row, int column) const
{
    std::optional<CellStyle> style;
    const auto hook = m_styles.constFind(column);
    if (hook != m_styles.constEnd())
        style = (*hook)(row);
    else if (m_rowStyle)
        style = m_rowStyle(row);
    if (!style)
        return;
    if (style->background.isValid() && !(opt.state & QStyle::State_Selected))
        opt.backgroundBrush = style->background;
    if (style->text.isValid())
        opt.palette.setColor(QPalette::Text, style->text);
    if (style->bold)
        opt.font.setBold(true);
}

// Draws the item panel with its text, icon and check indicator removed, so the custom drawing that
// follows sits over a bare background and selection.
void GridDelegate::drawBackground(QPainter* painter, const QStyleOptionViewItem& opt) const
{
    QStyleOptionViewItem bg = opt;
    bg.text.clear();
    bg.icon = QIcon();
    bg.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                     QStyleOptionViewItem::HasCheckIndicator);
    styleOf(bg)->drawControl(QStyle::CE_ItemViewItem, &bg, painter, bg.widget);
}

// Pictures are drawn at their own size, not scaled. One larger than the cell is cropped to the
// cell size from its top-left corner. AlignVCenter is ORed into the column's alignment.
void GridDelegate::drawPicture(QPainter* painter, const QStyleOptionViewItem& opt, const QVariant& picture,
                               Qt::Alignment alignment) const
{
    const QPixmap pm = asPixmap(picture);
    if (pm.isNull())
        return;
    const QRect target = alignedRect(opt.rect, pm.size(), alignment | Qt::AlignVCenter);
    painter->drawPixmap(target.topLeft(), pm, QRect(QPoint(0, 0), target.size()));
}

// The indicator takes the style's indicator size and is centred whatever the column's alignment.
// State_On and State_Off are replaced by the value, and the rest of the state, such as selection,
// is kept.
void GridDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& opt, bool checked) const
{
    QStyleOptionViewItem box = opt;
    const QStyle* style = styleOf(opt);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget);
    box.rect = alignedRect(opt.rect, QSize(w, h), Qt::AlignCenter);
    box.state =
        (opt.state & ~(QStyle::State_On | QStyle::State_Off)) | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
}

// Non-record rows keep the default size. A positive setRowHeight value wins, even when it is
// smaller than the text; otherwise the taller of the default and pictureRowHeight is used.
QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (RowKind(index.data(RowKindRole).toInt()) != RowKind::Master)
        return size;
    // Every record row as high, whatever pictures its values show.
    size.setHeight(m_rowHeight > 0 ? m_rowHeight : std::max(size.height(), pictureRowHeight()));
    return size;
}

// Only user-checkable cells are handled here. A left-button release inside the cell or a Space
// press flips the check state. Presses and double clicks on these cells are reported as handled,
// and every other event returns false.
bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                       option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (!click && !space)
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Returns what setData answers, so a model that refuses the change reports the event as not
    // handled.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// Check boxes are toggled in editorEvent and so get no editor. Text, Number and Memo columns all
// get a line edit; only Number text is parsed, in setModelData.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn& column = m_model->column(index.column());
    switch (column.editor) {
    case EditorKind::Combo:
    case EditorKind::ImageCombo:
        return comboEditor(parent, column);
    case EditorKind::Date: {
        return new DateEdit(parent, DateEdit::Empty::Refused);
    }
    case EditorKind::Colour:
        return colourEditor(parent);
    case EditorKind::None:
    case EditorKind::CheckBox:
        return nullptr;
    default:
        return new QLineEdit(parent);
    }
}

// Dispatches on the widget type, matching what createEditor made. Combo items are compared with
// the raw value by their string form, so 1 and "1" match.
void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant raw = index.data(RawValueRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i).toString() == raw.toString())
                combo->setCurrentIndex(i);
        }
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        // A null or invalid stored date opens the editor on today's date.
        date->setDate(raw.toDate().isValid() ? raw.toDate() : QDate::currentDate());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The line edit starts from the display text rather than the raw value; for Number columns
        // numberFromText reads it back.
        line->setText(index.data(Qt::DisplayRole).toString());
    } else if (editor->property(kColourProperty).isValid() || qobject_cast<QPushButton*>(editor)) {
        editor->setProperty(kColourProperty, colourFromValue(raw));
    }
}

// Any editor that is not a combo, date edit or line edit is taken as the colour button, and an
// invalid colour stores null. The value goes to the given model under EditRole.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const GridColumn& column = m_model->column(index.column());
    QVariant value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        value = combo->currentData();
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        value = date->date();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Only Number editors parse their text; other line edits store the text as typed, an empty
        // one included.
        value = column.editor == EditorKind::Number ? numberFromText(line->text()) : QVariant(line->text());
    } else {
        const QColor colour = editor->property(kColourProperty).value<QColor>();
        value = colour.isValid() ? QVariant(colourToValue(colour)) : QVariant();
    }
    model->setData(index, value, Qt::EditRole);
}

// With setEnterMovesToNextCell on, Return or Enter in an editor commits the value, asks the view
// to edit the next item, and consumes the key. Other events go to the base filter.
bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (m_enterMoves && editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace cave::ui
