/*
 * Shows a source model as a grid: the source feeds a GridFilterProxy that drops rows, whose output
 * feeds a GroupingModel that adds sorting, grouping, summaries and detail levels for the GridView
 * tree. Column descriptions live in the ColumnSet m_columns. applyHeaderState pushes them onto the
 * header, and captureHeaderState reads the user's changes back. A model reset is bracketed by
 * onAboutToReset and onReset, which keep the focused record and the expansion across the rebuild.
 * Column filter texts in m_filters become proxy conditions in applyFilters. Nested
 * beginUpdate/endUpdate calls lock the model and stop repaints until the outermost end.
 */
#include "DataGrid.h"

#include "ColumnFilter.h"
#include "FieldMap.h"
#include "FilterBox.h"
#include "FooterBar.h"
#include "GridExportData.h"
#include "GridExporter.h"
#include "GridFilterProxy.h"
#include "GridHeader.h"
#include "GridHeaderMenu.h"
#include "GridView.h"
#include "GroupPanel.h"
#include "GroupingModel.h"
#include "RecordCursor.h"
#include "ValueFormat.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace cave::ui {

// Builds the chain source, proxy, grouping model, view. m_sourceMap is shared with the proxy so
// that filter conditions and predicates can find field columns by name.
DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new GroupingModel(this)), m_proxy(new GridFilterProxy(this)),
      m_sourceMap(std::make_unique<FieldMap>()), m_view(new GridView(this)), m_header(new GridHeader(m_view)),
      m_delegate(new GridDelegate(m_model, this)), m_groupPanel(new GroupPanel(this)), m_filterBox(new FilterBox(this)),
      m_cursor(std::make_unique<RecordCursor>(*m_model, *m_view))
{
    m_proxy->setFieldMap(m_sourceMap.get());
    // The grouping model reads the proxy, not the source, so it only ever sees rows the filters
    // keep.
    m_model->setSourceModel(m_proxy);
    m_view->setHeader(m_header);
    m_view->setGridModel(m_model);
    // The tree view makes its header unclickable unless it sorts itself; the grid sorts.
    m_header->setSectionsClickable(true);
    m_view->setItemDelegate(m_delegate);
    // The footer gets two callbacks: its text comes from the model's summaries per logical column,
    // and its alignment from the column description, falling back to left for an index past the
    // column set.
    m_footer = new FooterBar(
        m_view, [this](int c) { return m_model->footerText(c); },
        [this](int c) { return c < m_columns.size() ? m_columns.at(c).alignment : Qt::Alignment(Qt::AlignLeft); },
        this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupPanel);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_filterBox);
    m_groupPanel->hide();
    m_footer->hide();
    m_filterBox->hide();
    // Pushes the default texts onto the header, group panel, filter box and model. m_filters is
    // still empty here, so no filter pass runs.
    setTexts(m_texts);

    // The reset pair saves and then restores the focus and the expansion, because a rebuild
    // invalidates every index.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::onAboutToReset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::onReset);
    connect(m_model, &GroupingModel::summariesChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { onSectionResized(logical, size); });
    // applyHeaderState moves sections itself. Capturing during that would read a half-applied
    // order back into m_columns.
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        if (!m_applyingHeader)
            captureHeaderState();
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &DataGrid::onSectionClicked);
    // The header reports a logical index; indices past the column set are dropped.
    connect(m_header, &GridHeader::filterEdited, this, [this](int logical, const QString& text) {
        if (logical < m_columns.size())
            setColumnFilter(m_columns.at(logical).id(), text);
    });
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QWidget::customContextMenuRequested, this, &DataGrid::showHeaderMenu);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { emit focusedRowChanged(focusedKey()); });
    // Opening a master row also opens each of its direct children, so its detail levels show in
    // one step.
    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (m_model->rowKind(index) != RowKind::Master)
            return;
        for (int r = 0; r < m_model->rowCount(index); ++r)
            m_view->expand(m_model->index(r, 0, index));
    });
    connect(m_groupPanel, &GroupPanel::removeRequested, this, [this](const QString& id) { setGroupIndex(id, -1); });
    connect(m_filterBox, &FilterBox::clearRequested, this, &DataGrid::clearFilter);
    // The viewport sees the mouse presses and the view sees the keys; eventFilter tells them
    // apart.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    setFocusProxy(m_view);
}

DataGrid::~DataGrid() = default;

// --- data and columns ------------------------------------------------------

void DataGrid::setModel(QAbstractItemModel* model, const QString& keyField)
{
    // The view stays unpainted and the model locked while the source, field map, proxy and key
    // field are all swapped.
    beginUpdate();
    // Drops every connection from the old source to this grid, including the rebind lambda added
    // by an earlier call.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    m_sourceMap->bind(model);
    m_proxy->setSourceModel(model);
    // A source reset or header change can move field columns. The FieldMap is rebound and the
    // filter conditions, which were built from it, are rebuilt.
    if (model) {
        // After the proxy's own handlers: field columns may have moved.
        auto rebind = [this] {
            m_sourceMap->bind(m_source);
            applyFilters();
        };
        connect(model, &QAbstractItemModel::modelReset, this, rebind);
        connect(model, &QAbstractItemModel::headerDataChanged, this, rebind);
    }
    if (!keyField.isEmpty())
        m_model->setKeyField(keyField);
    applyFilters();
    endUpdate();
}

QAbstractItemModel* DataGrid::model() const
{
    return m_source;
}

QString DataGrid::keyField() const
{
    return m_model->keyField();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    // Filters are cleared because they were keyed by the old columns' ids. The header's filter row
    // is cleared to match, and the empty conditions are applied before the model gets the new
    // columns.
    m_columns.reset(columns);
    m_filters.clear();
    m_header->clearFilterTexts();
    applyFilters();
    m_model->setColumns(columns);
    updateGroupPanel();
}

QList<GridColumn> DataGrid::columns() const
{
    return m_columns.columns();
}

GridColumn DataGrid::column(const QString& id) const
{
    const int i = columnIndex(id);
    // An unknown id yields a default-constructed GridColumn rather than failing.
    return i < 0 ? GridColumn() : m_columns.at(i);
}

void DataGrid::updateColumn(const GridColumn& column)
{
    const int i = columnIndex(column.id());
    if (i < 0)
        return;
    // The whole description is replaced, so width, visibility and order may have changed; the
    // header state is applied again.
    m_columns.at(i) = column;
    m_model->updateColumn(i, column);
    applyHeaderState();
}

void DataGrid::setColumnCaption(const QString& id, const QString& caption)
{
    const int i = columnIndex(id);
    if (i < 0)
        return;
    // Only the model is told. Width, visibility and order are untouched, so the header state is
    // not applied again.
    m_columns.at(i).caption = caption;
    m_model->updateColumn(i, m_columns.at(i));
}

void DataGrid::setColumnVisible(const QString& id, bool visible)
{
    const int i = columnIndex(id);
    // An unchanged value returns early and spares a header pass.
    if (i < 0 || m_columns.at(i).visible == visible)
        return;
    m_columns.at(i).visible = visible;
    applyHeaderState();
}

bool DataGrid::isColumnVisible(const QString& id) const
{
    const int i = columnIndex(id);
    return i >= 0 && m_columns.at(i).visible;
}

void DataGrid::setColumnWidth(const QString& id, int width)
{
    const int i = columnIndex(id);
    if (i < 0)
        return;
    // The width never goes below the column's minimum: asking for 25 with minWidth 40 stores 40.
    m_columns.at(i).width = std::max(width, m_columns.at(i).minWidth);
    applyHeaderState();
}

int DataGrid::columnWidth(const QString& id) const
{
    const int i = columnIndex(id);
    return i < 0 ? 0 : m_columns.at(i).width;
}

void DataGrid::setColumnCustomizable(const QString& id, bool offered)
{
    const int i = columnIndex(id);
    // Only stored on the description; nothing is redrawn or applied.
    if (i >= 0)
        m_columns.at(i).customizable = offered;
}

QStringList DataGrid::columnOrder() const
{
    return m_columns.orderIds();
}

void DataGrid::setColumnOrder(const QStringList& ids)
{
    m_columns.setOrder(ids);
    applyHeaderState();
}

// --- header state ----------------------------------------------------------

// A rebuild of the tree resets the header: the grid puts the columns' state back.
// The tree's indentation goes to the first visible column, on top of its width.
int DataGrid::treeIndent() const
{
    // One indentation step per grouping level plus one, and only in tree mode. For example,
    // indentation 20 with two grouping columns gives 20 × 3 = 60; a flat grid gives 0.
    return m_view->rootIsDecorated() ? m_view->indentation() * int(m_model->grouping().size() + 1) : 0;
}

void DataGrid::applyHeaderState()
{
    // While set, the sectionMoved and sectionResized handlers ignore the header, so the grid's own
    // changes are not captured as user edits.
    m_applyingHeader = true;
    const int tree = m_columns.firstVisible();
    // The branch decorations follow the first visible column, which is also the column given the
    // extra indentation width.
    if (tree >= 0 && m_view->treePosition() != tree)
        m_view->setTreePosition(tree);
    m_columns.applyTo(*m_header, tree, treeIndent());
    const int sort = m_model->sortColumn();
    // A model sort column of -1 hides the indicator.
    m_header->setSortIndicatorShown(sort >= 0);
    if (sort >= 0)
        m_header->setSortIndicator(sort, m_model->sortOrder());
    m_applyingHeader = false;
}

void DataGrid::captureHeaderState()
{
    // Passes the same tree column and indentation that applyHeaderState added, so both sides of
    // the round trip agree.
    m_columns.captureFrom(*m_header, m_view->treePosition(), treeIndent());
    // When a drag puts another column first, the tree position and indentation must move to it,
    // which only a fresh apply does.
    if (m_columns.firstVisible() != m_view->treePosition())
        applyHeaderState(); // another column came first: it takes the indentation
}

void DataGrid::onSectionResized(int logical, int size)
{
    // Skips resizes made by applyHeaderState, hidden sections (size 0) and sections past the
    // column set.
    if (m_applyingHeader || size <= 0 || logical >= m_columns.size())
        return;
    // The indentation counts only on the tree column. For example, with indent 40 and minWidth 30,
    // dragging that column to 60 leaves 20 < 30, so it is set to 70. That emits sectionResized
    // again, and 70 − 40 = 30 then passes and is captured.
    const int extra = logical == m_view->treePosition() ? treeIndent() : 0;
    if (size - extra < m_columns.at(logical).minWidth)
        m_header->resizeSection(logical, m_columns.at(logical).minWidth + extra);
    else
        captureHeaderState();
}

// --- detail levels ---------------------------------------------------------

int DataGrid::levelIndex(const QString& name) const
{
    // Case-insensitive lookup; the first level with the name wins.
    for (int i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataGrid::pushLevels()
{
    // Works on a copy, so the fitted widths reach only the model. m_levels keeps the stored
    // widths, which saveLayout writes out.
    QList<DetailLevel> shown = m_levels;
    for (DetailLevel& level : shown)
        fitDetailColumns(level);
    m_model->setDetailLevels(shown);
}

// Each detail column as wide as its bold caption and its widest value.
void DataGrid::fitDetailColumns(DetailLevel& level) const
{
    QFont bold = m_view->font();
    bold.setBold(true);
    const QFontMetrics captionMetrics(bold);
    const QFontMetrics valueMetrics(m_view->font());
    // 10 pixels are added to the measured text width.
    constexpr int kPadding = 2 * 3 + 4;
    // A local FieldMap bound to the level's own model finds the field column. A null model gives 0
    // rows, so no value is read.
    FieldMap fields;
    fields.bind(level.model);
    const int rows = level.model ? level.model->rowCount() : 0;
    for (GridColumn& column : level.columns) {
        int wanted = captionMetrics.horizontalAdvance(column.caption);
        const int field = fields.column(column.fieldName);
        // A field missing from the level's model (-1) leaves only the caption measured.
        for (int row = 0; field >= 0 && row < rows; ++row)
            wanted = std::max(wanted, valueMetrics.horizontalAdvance(cellText(column, fields.value(row, field))));
        // Widths only grow. For example, a stored 80, a caption of 50 and a widest value of 90
        // give max(80, 90 + 10) = 100.
        column.width = std::max(column.width, wanted + kPadding);
    }
}

int DataGrid::addDetailLevel(const DetailLevel& level)
{
    // Levels are appended, so the returned index is the last one.
    m_levels.append(level);
    pushLevels();
    return int(m_levels.size()) - 1;
}

QList<DetailLevel> DataGrid::detailLevels() const
{
    return m_levels;
}

void DataGrid::setDetailLevelModel(const QString& name, QAbstractItemModel* model)
{
    // Unknown level names are ignored by this and by the other level setters.
    const int i = levelIndex(name);
    if (i < 0)
        return;
    m_levels[i].model = model;
    pushLevels();
}

void DataGrid::setDetailLevelVisible(const QString& name, bool visible)
{
    const int i = levelIndex(name);
    if (i < 0 || m_levels[i].visible == visible)
        return;
    m_levels[i].visible = visible;
    pushLevels();
}

bool DataGrid::isDetailLevelVisible(const QString& name) const
{
    const int i = levelIndex(name);
    return i >= 0 && m_levels[i].visible;
}

void DataGrid::setDetailLevelCaption(const QString& name, const QString& caption)
{
    const int i = levelIndex(name);
    if (i < 0)
        return;
    m_levels[i].caption = caption;
    pushLevels();
}

void DataGrid::setDetailColumnCaption(const QString& level, const QString& columnId, const QString& caption)
{
    const int i = levelIndex(level);
    if (i < 0)
        return;
    // Every column whose id matches case-insensitively takes the caption, not only the first.
    for (GridColumn& c : m_levels[i].columns) {
        if (c.id().compare(columnId, Qt::CaseInsensitive) == 0)
            c.caption = caption;
    }
    pushLevels();
}

// --- drawing ---------------------------------------------------------------

void DataGrid::setCellPainter(const QString& columnId, CellPainter painter, int height)
{
    const int i = columnIndex(columnId);
    if (i < 0)
        return;
    // Painters are keyed by logical column index, so an unknown id is dropped before reaching the
    // delegate.
    m_delegate->setCellPainter(i, std::move(painter), height);
    m_view->viewport()->update();
}

bool DataGrid::hasCellPainter(const QString& columnId) const
{
    return m_delegate->hasCellPainter(columnIndex(columnId));
}

void DataGrid::setContentStyle(const QString& columnId, ContentStyle style)
{
    const int i = columnIndex(columnId);
    if (i < 0)
        return;
    m_delegate->setContentStyle(i, std::move(style));
    m_view->viewport()->update();
}

void DataGrid::setRowStyle(ContentStyle style)
{
    m_delegate->setRowStyle(std::move(style));
    m_view->viewport()->update();
}

void DataGrid::setRowHeight(int pixels)
{
    // A negative height is stored as 0. The items are then laid out again so that existing rows
    // take the new height.
    m_delegate->setRowHeight(std::max(0, pixels));
    updateRowMode();
    m_view->doItemsLayout();
}

int DataGrid::rowHeight() const
{
    return m_delegate->rowHeight();
}

void DataGrid::setCellValue(const QString& columnId, const QVariant& key, const QVariant& value)
{
    // Values for unbound columns are kept per column and per record key.
    m_model->setUnboundValue(columnId, key, value);
}

void DataGrid::clearCellValues(const QString& columnId)
{
    m_model->clearUnboundValues(columnId);
}

QVariant DataGrid::cellValue(const QVariant& key, const QString& columnId) const
{
    // Finds the master row by key and reads the raw value from the column's sibling. An unknown
    // key or column gives an invalid QVariant.
    const QModelIndex record = m_model->findMaster(key);
    const int c = columnIndex(columnId);
    return record.isValid() && c >= 0 ? record.siblingAtColumn(c).data(RawValueRole) : QVariant();
}

void DataGrid::refresh()
{
    m_view->viewport()->update();
    m_footer->update();
}

void DataGrid::updateRowMode()
{
    // Tree mode applies when the grid is grouped or any visible level has a model. Uniform row
    // heights are used only in flat mode.
    bool tree = !m_model->grouping().isEmpty();
    for (const DetailLevel& l : std::as_const(m_levels))
        tree = tree || (l.visible && l.model);
    m_view->setRootIsDecorated(tree);
    m_view->setUniformRowHeights(!tree);
}

// --- summaries -------------------------------------------------------------

void DataGrid::setFooterSummaries(const QList<SummaryItem>& items)
{
    m_model->setFooterSummaries(items);
    // The footer is shown exactly when there are items. setFooterVisible can override that later.
    m_footer->setVisible(!items.isEmpty());
}

void DataGrid::setGroupSummaries(const QList<SummaryItem>& items)
{
    m_model->setGroupSummaries(items);
}

QVariant DataGrid::footerValue(int item) const
{
    return m_model->footerValue(item);
}

QString DataGrid::footerText(const QString& columnId) const
{
    return m_model->footerText(columnIndex(columnId));
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

// --- grouping and sorting --------------------------------------------------

void DataGrid::setGrouping(const QStringList& columnIds)
{
    // Unknown ids and repeats are dropped: "b", "zz", "b" with "zz" unknown gives one grouping
    // column.
    QList<int> columns;
    for (const QString& id : columnIds) {
        const int i = columnIndex(id);
        if (i >= 0 && !columns.contains(i))
            columns << i;
    }
    // An unchanged grouping neither rebuilds nor emits groupingChanged.
    if (columns == m_model->grouping())
        return;
    m_model->setGrouping(columns);
    updateGroupPanel();
    emit groupingChanged();
}

QStringList DataGrid::grouping() const
{
    QStringList ids;
    // The model keeps grouping as column indices; they are mapped back to ids here.
    for (int i : m_model->grouping())
        ids << m_columns.at(i).id();
    return ids;
}

int DataGrid::groupIndex(const QString& columnId) const
{
    // Yields -1 both for an ungrouped column and for an unknown id, since -1 is never in the
    // grouping list.
    return m_model->grouping().indexOf(columnIndex(columnId));
}

void DataGrid::setGroupIndex(const QString& columnId, int index)
{
    if (columnIndex(columnId) < 0)
        return;
    QStringList ids = grouping();
    // Removes then reinserts, with the index clamped to the list end. For example, [a, b, c] with
    // ("a", 5) becomes [b, c], then a goes in at min(5, 2) = 2, giving [b, c, a]. An index of -1
    // only removes, which the group panel relies on.
    ids.removeIf([&](const QString& id) { return id.compare(columnId, Qt::CaseInsensitive) == 0; });
    if (index >= 0)
        ids.insert(std::min<qsizetype>(index, ids.size()), columnId);
    setGrouping(ids);
}

void DataGrid::setGroupPanelVisible(bool visible)
{
    m_groupPanel->setVisible(visible);
}

void DataGrid::updateGroupPanel()
{
    QList<QPair<QString, QString>> groups;
    for (int i : m_model->grouping())
        groups.append({m_columns.at(i).id(), m_columns.at(i).caption});
    m_groupPanel->setGroups(groups);
}

void DataGrid::expandAllGroups()
{
    if (!m_model->grouping().isEmpty())
        m_view->expandToDepth(int(m_model->grouping().size()) - 1);
}

void DataGrid::collapseAllGroups()
{
    m_view->collapseAll();
}

void DataGrid::sortBy(const QString& columnId, Qt::SortOrder order)
{
    // An unknown id passes -1, the same column value clearSort uses.
    m_model->setSortColumn(columnIndex(columnId), order);
    applyHeaderState();
}

void DataGrid::clearSort()
{
    m_model->setSortColumn(-1, Qt::AscendingOrder);
    applyHeaderState();
}

QString DataGrid::sortColumn() const
{
    const int c = m_model->sortColumn();
    return c < 0 ? QString() : m_columns.at(c).id();
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return m_model->sortOrder();
}

void DataGrid::onSectionClicked(int logical)
{
    if (!m_sortingAllowed || logical < 0 || logical >= m_columns.size())
        return;
    // A click toggles: the same column already ascending goes descending. Any other column, or a
    // descending one, goes ascending.
    const bool ascending = m_model->sortColumn() == logical && m_model->sortOrder() == Qt::AscendingOrder;
    sortBy(m_columns.at(logical).id(), ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// --- filtering -------------------------------------------------------------

void DataGrid::setFilterRowVisible(bool visible)
{
    m_header->setFilterRowVisible(visible);
    // An empty map keeps the current texts and writes them into the filter row that was just shown
    // or hidden.
    restoreFilters({});
}

void DataGrid::setFilterBoxVisible(bool visible)
{
    m_filterBox->setVisible(visible);
}

void DataGrid::setColumnFilter(const QString& columnId, const QString& text)
{
    const int i = columnIndex(columnId);
    // Returns early for an unknown id or when m_filters.set returns false, so no filter pass or
    // filterChanged follows.
    if (i < 0 || !m_filters.set(m_columns.at(i).id(), text))
        return;
    // The edit may have come from that very header editor; it is only rewritten when its text
    // differs.
    if (m_header->filterText(i) != text)
        m_header->setFilterText(i, text);
    applyFilters();
    emit filterChanged();
}

QString DataGrid::columnFilter(const QString& columnId) const
{
    const int i = columnIndex(columnId);
    // Filters are keyed by the column's own id, so the id is taken from m_columns rather than the
    // caller's spelling.
    return i < 0 ? QString() : m_filters.text(m_columns.at(i).id());
}

void DataGrid::clearFilter()
{
    if (m_filters.isEmpty())
        return;
    m_filters.clear();
    m_header->clearFilterTexts();
    applyFilters();
    emit filterChanged();
}

bool DataGrid::isFiltered() const
{
    // Either column filter texts or a predicate count as filtering.
    return !m_filters.isEmpty() || m_proxy->hasPredicate();
}

void DataGrid::applyFilters()
{
    beginUpdate();
    // The proxy refilters while the model is locked and the view unpainted. Then the description
    // and each column's refusal are rebuilt with the current texts' numberTwoReadings.
    m_proxy->setConditions(m_filters.conditions(m_columns, *m_sourceMap));
    endUpdate();
    m_filterBox->setFilterDescription(m_filters.description(m_columns, m_texts.numberTwoReadings));
    for (int i = 0; i < m_columns.size(); ++i)
        m_header->setFilterRefusal(i, m_filters.refusal(m_columns.at(i), m_texts.numberTwoReadings));
}

QString DataGrid::filterText() const
{
    return m_filters.sqlText(m_columns);
}

// Replaces the filter texts (an empty map keeps them) and shows them in the filter row.
void DataGrid::restoreFilters(const QMap<QString, QString>& filters)
{
    // Entries whose ids match no column are dropped. Each header editor is then rewritten from
    // what m_filters holds.
    if (!filters.isEmpty()) {
        m_filters.clear();
        for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
            const int i = columnIndex(it.key());
            if (i >= 0)
                m_filters.set(m_columns.at(i).id(), it.value());
        }
    }
    m_header->clearFilterTexts();
    for (auto it = m_filters.texts().cbegin(); it != m_filters.texts().cend(); ++it)
        m_header->setFilterText(columnIndex(it.key()), it.value());
}

void DataGrid::setFilterPredicate(std::function<bool(const GridRow&)> predicate)
{
    beginUpdate();
    if (predicate) {
        // The proxy calls with a source row number, and the wrapper hands the caller a GridRow
        // over the shared field map. The map and key field are read at call time, so a later
        // rebind is seen.
        m_proxy->setPredicate([this, p = std::move(predicate)](int row) {
            return p(GridRow(m_sourceMap.get(), row, m_model->keyField()));
        });
    } else {
        m_proxy->setPredicate(nullptr);
    }
    endUpdate();
    emit filterChanged();
}

// --- records and navigation ------------------------------------------------

int DataGrid::recordCount() const
{
    return m_model->masterCount();
}

QVariantList DataGrid::filteredKeys() const
{
    return m_cursor->keysInOrder();
}

QVariant DataGrid::focusedKey() const
{
    return m_cursor->key();
}

QVariant DataGrid::focusedValue(const QString& field) const
{
    const QModelIndex current = m_view->currentIndex();
    // Only master rows have record values; group and detail rows give an invalid QVariant.
    return m_model->rowKind(current) == RowKind::Master ? m_model->fieldValue(current, field) : QVariant();
}

GridRow DataGrid::focusedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return m_model->rowKind(current) == RowKind::Master ? m_model->rowAt(current) : GridRow();
}

bool DataGrid::locate(const QVariant& key)
{
    return m_cursor->locate(key);
}
void DataGrid::first()
{
    m_cursor->first();
}
void DataGrid::prior()
{
    m_cursor->prior();
}
void DataGrid::next()
{
    m_cursor->next();
}
void DataGrid::last()
{
    m_cursor->last();
}
bool DataGrid::isFirst() const
{
    return m_cursor->isFirst();
}
bool DataGrid::isLast() const
{
    return m_cursor->isLast();
}

void DataGrid::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Leaving multi-select shrinks any selection to the current row.
    if (!on && m_view->currentIndex().isValid())
        m_view->selectionModel()->select(m_view->currentIndex(),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool DataGrid::isMultiSelect() const
{
    return m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

QVariantList DataGrid::selectedKeys() const
{
    return m_cursor->selectedKeys();
}

bool DataGrid::isDataRowAt(const QPoint& viewportPos) const
{
    const QModelIndex index = m_view->indexAt(viewportPos);
    return index.isValid() && m_model->rowKind(index) == RowKind::Master;
}

QVariant DataGrid::keyAt(const QPoint& viewportPos) const
{
    return m_model->keyValue(m_view->indexAt(viewportPos));
}

bool DataGrid::isFocusedRowExpanded() const
{
    const QModelIndex current = m_view->currentIndex();
    // Expansion belongs to a row's column-0 index, whichever cell has focus.
    return current.isValid() && m_view->isExpanded(current.siblingAtColumn(0));
}

void DataGrid::collapseFocusedRow()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_view->collapse(current.siblingAtColumn(0));
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a record is taken only when someone acts on it; otherwise it
    // goes on to the window (a dialog's default button).
    if (watched == m_view && event->type() == QEvent::KeyPress &&
        isSignalConnected(QMetaMethod::fromSignal(&DataGrid::recordActivated))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_view->currentIndex();
        // Only a key typed on the rows themselves: one sent on by an editor
        // inside the grid (the filter row's) is not the record's.
        const QWidget* focus = QApplication::focusWidget();
        // A key counts as typed on the rows when nothing has focus, the view itself has it, or the
        // focus widget lies outside the view. The filter row's editor inside the view fails this
        // test.
        const bool onRows = !focus || focus == m_view || !m_view->isAncestorOf(focus);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onRows && current.isValid() &&
            m_model->rowKind(current) == RowKind::Master) {
            emit recordActivated();
            // Consumed, so the window's default button does not also fire.
            return true;
        }
    }
    // Positions are in viewport coordinates, matching isDataRowAt and keyAt. Mouse events are
    // never consumed here.
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            emit mousePressed(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonDblClick)
            emit doubleClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

int DataGrid::focusedSourceRow() const
{
    // sourceRow gives a proxy row, which is mapped once more to the source. -1 means the current
    // row is not a record.
    const int proxyRow = m_model->sourceRow(m_view->currentIndex());
    return proxyRow < 0 ? -1 : m_proxy->mapToSource(m_proxy->index(proxyRow, 0)).row();
}

bool DataGrid::focusSourceRow(int row, const QString& columnId)
{
    if (!m_source)
        return false;
    // Source row to proxy row to master row. A row the filters hide, or one with no master, makes
    // this return false.
    const QModelIndex proxied = m_proxy->mapFromSource(m_source->index(row, 0));
    const QModelIndex record = proxied.isValid() ? m_model->masterOfSourceRow(proxied.row()) : QModelIndex();
    if (!record.isValid())
        return false;
    // The cursor moves by master ordinal. A known column then only becomes current, with the
    // selection left unchanged.
    m_cursor->moveTo(m_model->masterOrdinal(record));
    const int column = columnIndex(columnId);
    if (column >= 0)
        m_view->selectionModel()->setCurrentIndex(record.siblingAtColumn(column), QItemSelectionModel::NoUpdate);
    return true;
}

// --- updates and rebuilds --------------------------------------------------

void DataGrid::beginUpdate()
{
    // Calls nest through a counter: only the outermost begin locks and stops painting.
    if (m_updates++ == 0) {
        m_view->setUpdatesEnabled(false);
        m_model->setLocked(true);
    }
}

void DataGrid::endUpdate()
{
    // An unmatched end at 0 is ignored. Only the end that reaches 0 unlocks, repaints and
    // refreshes the footer.
    if (m_updates == 0 || --m_updates > 0)
        return;
    m_model->setLocked(false);
    m_view->setUpdatesEnabled(true);
    refresh();
}

void DataGrid::onAboutToReset()
{
    // Kept before the rebuild, while the current indices are still valid.
    m_keptFocus = focusedKey();
    m_expansion.save(*m_view, *m_model);
}

void DataGrid::onReset()
{
    updateRowMode();
    applyHeaderState();
    m_expansion.restore(*m_view, *m_model);
    // A null key means nothing was focused, so locate is not called.
    if (!m_keptFocus.isNull())
        locate(m_keptFocus);
    m_footer->update();
}

// --- what the user may change ----------------------------------------------

void DataGrid::setColumnMoving(bool on)
{
    m_header->setSectionsMovable(on);
}

void DataGrid::setColumnSizing(bool on)
{
    // With sizing off, sections become Fixed and the user cannot drag them.
    m_header->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void DataGrid::setGroupingAllowed(bool on)
{
    m_groupingAllowed = on;
    // Disallowing grouping also hides the panel. Allowing it does not show the panel again.
    if (!on)
        m_groupPanel->hide();
}

void DataGrid::setSortingAllowed(bool on)
{
    m_sortingAllowed = on;
}

// --- editing ---------------------------------------------------------------

void DataGrid::setEditable(bool on)
{
    m_model->setEditable(on);
    // With editing off, no trigger opens an editor and Tab leaves the grid instead of moving
    // between cells.
    m_view->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(on);
}

void DataGrid::setCellSelection(bool on)
{
    // Cell selection selects and focuses single cells; row mode highlights focus across the whole
    // row.
    m_view->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    m_view->setAllColumnsShowFocus(!on);
}

void DataGrid::setEnterMovesToNextCell(bool on)
{
    m_delegate->setEnterMovesToNextCell(on);
}

void DataGrid::showHeaderMenu(const QPoint& pos)
{
    const int logical = m_header->logicalIndexAt(pos);
    // A click outside any column opens the menu with an empty column id.
    GridHeaderMenu menu(*this, logical < 0 || logical >= m_columns.size() ? QString() : m_columns.at(logical).id());
    menu.exec(m_header->mapToGlobal(pos));
}

void DataGrid::setTexts(const GridTexts& texts)
{
    m_texts = texts;
    m_header->setFilterHint(texts.filterRowHint);
    m_groupPanel->setHint(texts.groupPanelHint);
    m_filterBox->setClearText(texts.clearFilter);
    m_model->setEmptyValueText(texts.emptyValue);
    // Typed numbers read by the language these texts come with.
    if (!m_filters.isEmpty())
        applyFilters();
}

// --- layouts and exports ---------------------------------------------------

GridLayout DataGrid::saveLayout() const
{
    GridLayout layout;
    // Stores the columns with their stored widths. Level columns use m_levels, not the fitted
    // copies.
    layout.columns = m_columns.toLayout();
    layout.grouping = grouping();
    layout.sortColumn = sortColumn();
    layout.sortOrder = sortOrder();
    for (auto it = m_filters.texts().cbegin(); it != m_filters.texts().cend(); ++it)
        layout.filters.insert(it.key(), it.value());
    // Always set, so restoring such a layout replaces both summary lists, even with empty ones.
    layout.hasSummaries = true;
    layout.footerSummaries = m_model->footerSummaries();
    layout.groupSummaries = m_model->groupSummaries();
    for (const DetailLevel& l : m_levels)
        layout.levels.append({l.name, ColumnSet::toLayout(l.columns)});
    return layout;
}

void DataGrid::restoreLayout(const GridLayout& layout)
{
    // One update bracket covers every step. Columns and levels come first, then summaries and sort
    // on the model.
    beginUpdate();
    m_columns.applyLayout(layout.columns);
    for (const GridLayout::Level& stored : layout.levels) {
        const int li = levelIndex(stored.name);
        if (li >= 0)
            ColumnSet::applyLayout(m_levels[li].columns, stored.columns);
    }
    pushLevels();
    if (layout.hasSummaries) {
        setFooterSummaries(layout.footerSummaries);
        setGroupSummaries(layout.groupSummaries);
    }
    m_model->setSortColumn(columnIndex(layout.sortColumn), layout.sortOrder);
    // Filters are cleared before restoreFilters, so a layout with no filters leaves none.
    m_filters.clear();
    restoreFilters(layout.filters);
    applyFilters();
    setGrouping(layout.grouping);
    endUpdate();
    // Runs after endUpdate so the header shows the final columns and sort. filterChanged is
    // emitted even when the filters did not change.
    applyHeaderState();
    emit filterChanged();
}

OpResult DataGrid::saveLayoutToFile(const QString& path) const
{
    return saveLayoutFile(path, saveLayout());
}

OpResult DataGrid::restoreLayoutFromFile(const QString& path)
{
    const LayoutRead read = loadLayoutFile(path);
    // A failed read returns its error and leaves the grid as it was.
    if (!read.ok())
        return OpResult::failure(read.error);
    restoreLayout(read.layout);
    return OpResult();
}

GridExportData DataGrid::exportData(const QString& title) const
{
    // Exports only visible columns, in display order.
    return buildExportData(*m_model, m_columns.visibleOrder(), title);
}

OpResult DataGrid::exportTo(const GridExporter& exporter, QIODevice& device, const QString& title) const
{
    return exporter.write(exportData(title), device);
}

} // namespace cave::ui
