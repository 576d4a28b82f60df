/*
 * Shows the score rows as a two-column grid, scale name and score, and edits the score column.
 * `ScoreModel` reads the memory table directly and follows its reset and row-change signals;
 * `rebuild` caches, for each picture scale, one pixmap for every score from 0 up to the scale's
 * maximum. `ScoreDelegate` gives picture scales a combo of those pixmaps and other scales a line
 * edit, turning typed numbers into text with the scale's decimals. `ScoresTab` assembles table,
 * model and delegate, forwards the editing flag to the model, and can push an open editor's text
 * into the model.
 */
#include "ScoresTab.h"

#include "DM_Winesheet.h"
#include "Globals.h"
#include "Language.h"
#include "ParseNumber.h"
#include "PictureLoader.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace cave::winesheet {

namespace {
// Height of every picture entry, and the horizontal step between two copies of a scale's picture.
constexpr int kPicture = 20;
// Column of the score; column 0 holds the scale's name.
const int kNoteColumn = 1;
} // namespace

QPixmap scorePicture(const QPixmap& picture, int count, int width)
{
    // At least 1 wide so a zero width still gives a usable pixmap; copies past the width are
    // clipped. Count 3 draws at x 0, 20 and 40, each 1 pixel down; count 0 leaves a transparent
    // strip, the entry for score 0.
    QPixmap out(qMax(width, 1), kPicture);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    for (int j = 0; j < count; ++j)
        painter.drawPixmap(kPicture * j, 1, picture);
    return out;
}

ScoreModel::ScoreModel(memdata::MemData& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows)
{
    // A reload of the rows table resets the whole model; a change to one row repaints both of its
    // cells.
    connect(&rows, &memdata::MemData::resetDone, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&rows, &memdata::MemData::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, kNoteColumn)); });
}

QVariant ScoreModel::rowValue(int row, const char* field) const
{
    const int f = m_rows.fieldIndex(QLatin1String(field));
    // An unknown field name reads as null rather than failing.
    return f < 0 ? QVariant() : m_rows.rowValue(row, f);
}

ScaleType ScoreModel::typeOf(int row) const
{
    // Any number outside the named types still casts; it then matches no picture or text case and
    // is handled as a number without decimals.
    return ScaleType(rowValue(row, "NOT_TYPE_NOTE").toInt());
}

int ScoreModel::scaleOf(int row) const
{
    return rowValue(row, "NOT_IDX").toInt();
}

int ScoreModel::maximumOf(int row) const
{
    return rowValue(row, "NOT_MAXI").toInt();
}

const QList<QPixmap>& ScoreModel::pictures(int scale) const
{
    // Shared empty list, so scales without pictures still get a reference that stays valid after
    // return.
    static const QList<QPixmap> none;
    const auto it = m_pictures.find(scale);
    return it == m_pictures.end() ? none : *it;
}

void ScoreModel::rebuild(const QString& imagesFolder, int width)
{
    beginResetModel();
    m_pictures.clear();
    // An inactive rows table leaves the cache empty, yet the model is still reset.
    for (int row = 0; m_rows.isActive() && row < m_rows.recordCount(); ++row) {
        if (typeOf(row) != ScaleType::Pictures)
            continue;
        // The file is looked up under the images folder with the trimmed path from the row.
        const QPixmap picture = ui::loadPicture(imagesFolder + rowValue(row, "NOTE_CHEMIN_IMAGE").toString().trimmed(),
                                                ui::Transparency::BottomLeft);
        QList<QPixmap> entries;
        // Entry i holds i copies, so a maximum of 3 gives four entries, 0 to 3; a picture that
        // fails to load gives an empty list, which is still stored.
        for (int i = 0; !picture.isNull() && i <= maximumOf(row); ++i)
            entries << scorePicture(picture, i, width);
        // A second row with the same scale key replaces the first one's pictures.
        m_pictures.insert(scaleOf(row), entries);
    }
    endResetModel();
}

int ScoreModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows.isActive() ? 0 : m_rows.recordCount();
}

int ScoreModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ScoreModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    if (index.column() == 0)
        return role == Qt::DisplayRole ? rowValue(row, "NOT_LIBELLE") : QVariant();
    const QVariant note = rowValue(row, "VNOT_NOTE");
    // Picture scales show no text: only the pixmap for a score inside the cached range, while the
    // edit role still gives the raw score to the delegate. Score 2 on a scale with four entries
    // shows entries[2], two copies.
    if (typeOf(row) == ScaleType::Pictures) {
        const QList<QPixmap>& entries = pictures(scaleOf(row));
        const int n = note.toInt();
        if (role == Qt::DecorationRole && !note.isNull() && n >= 0 && n < entries.size())
            return entries[n];
        return role == Qt::EditRole ? note : QVariant();
    }
    return role == Qt::DisplayRole || role == Qt::EditRole ? note : QVariant();
}

QVariant ScoreModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? GetLangText(QStringLiteral("Scale"), QStringLiteral("F_Vin"))
                        : GetLangText(QStringLiteral("Notation"));
}

bool ScoreModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Writes only while the wine is edited, only through the edit role and only to the score
    // column, the same gate as `flags`.
    if (!m_editing || role != Qt::EditRole || index.column() != kNoteColumn)
        return false;
    const QString text = value.toString().trimmed();
    // Blank or all-space text stores null, clearing the score; any other text is stored trimmed.
    // The result is whatever the memory table reports.
    return m_rows.setRowValue(index.row(), m_rows.fieldIndex(QStringLiteral("VNOT_NOTE")),
                              text.isEmpty() ? QVariant() : QVariant(text));
}

Qt::ItemFlags ScoreModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells are editable only while the wine is edited; the table's edit triggers rely on this
    // flag.
    if (m_editing && index.column() == kNoteColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

ScoreDelegate::ScoreDelegate(ScoreModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
{
}

QWidget* ScoreDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (m_model.typeOf(index.row()) != ScaleType::Pictures)
        return new QLineEdit(parent);
    auto* combo = new QComboBox(parent);
    const QList<QPixmap>& entries = m_model.pictures(m_model.scaleOf(index.row()));
    // Every entry has the size set by `rebuild`, so the first one sets the icon size; without
    // entries a 20 by 20 size is used.
    combo->setIconSize(entries.isEmpty() ? QSize(kPicture, kPicture) : entries.first().size());
    // The first, blank item with null data stands for no score; item i+1 carries score i.
    combo->addItem(QString(), QVariant());
    for (int i = 0; i < entries.size(); ++i)
        combo->addItem(QIcon(entries[i]), QString(), i);
    return combo;
}

void ScoreDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant note = index.data(Qt::EditRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(note.isNull() ? 0 : qMax(0, combo->findData(note.toInt())));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(note.toString());
}

void ScoreDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The blank item sends an empty string, which `setData` stores as null; any other item
        // sends its score as text.
        model->setData(index, combo->currentData().isNull() ? QString() : combo->currentData().toString());
        return;
    }
    const QString text = qobject_cast<QLineEdit*>(editor)->text().trimmed();
    const ScaleType type = m_model.typeOf(index.row());
    // An empty text clears the score; a free-text scale stores the text as typed.
    if (text.isEmpty() || type == ScaleType::Text) {
        model->setData(index, text);
        return;
    }
    // Numbers are stored with '.', with the scale's decimals; other text is refused.
    const TypedNumber number = readTypedNumber(text);
    // Text that does not read as a number writes nothing, so the cell keeps its previous score.
    if (number.state != TypedNumber::State::Number)
        return;
    const int decimals = type == ScaleType::OneDecimal ? 1 : type == ScaleType::TwoDecimals ? 2 : 0;
    // Examples: 7 on a whole-number scale gives "7", on a two-decimal scale "7.00"; 12.34 on a
    // one-decimal scale gives "12.3".
    model->setData(index, QString::number(number.value, 'f', decimals));
}

ScoresTab::ScoresTab(TDM_Winesheet& data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Notations"));
    auto* column = new QVBoxLayout(this);
    // The model works on the data module's `MD_EditNotes` table.
    model = new ScoreModel(data.MD_EditNotes, this);
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("GridNotes"));
    table->setModel(model);
    // Only the score column gets the custom editors; the delegate belongs to the table and refers
    // to the model.
    table->setItemDelegateForColumn(kNoteColumn, new ScoreDelegate(*model, table));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // Every trigger opens an editor, but only on cells the model flags as editable.
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setColumnWidth(0, 260);
    column->addWidget(table);
}

void ScoresTab::rebuild(int pictureWidth)
{
    // Pictures come from the images folder in the global settings.
    model->rebuild(globals().imagesFolder, pictureWidth);
}

void ScoresTab::setEditing(bool on)
{
    model->setEditing(on);
}

void ScoresTab::commitOpenEditor()
{
    QWidget* editor = QApplication::focusWidget();
    // Acts only when the focus sits on an editor inside the table, not on the table itself or
    // outside it.
    if (!editor || editor == table || !table->isAncestorOf(editor))
        return;
    QAbstractItemDelegate* delegate = table->itemDelegateForColumn(kNoteColumn);
    // Commit runs the delegate's `setModelData`, writing the text into the row; closing then
    // removes the editor.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

} // namespace cave::winesheet
