/*
 * Presents a flat source model as a tree model: rows are sorted and grouped by chosen grid
 * columns, optional detail levels hang detail rows under each record, and group footers and a
 * grand footer carry summaries. Configuration changes and most source signals go through
 * requestRebuild, which while locked only marks the model dirty and otherwise resets the model,
 * rebuilding the GroupTree and then the summaries in that order. Each index's internal id is its
 * tree node id, node 0 being the invisible root, so nodeOf turns any index back into a node. Grid
 * columns reach source columns through a FieldMap, and unbound columns read a table keyed by
 * column id and the record's key text.
 */
#include "GroupingModel.h"

#include "NameOrder.h"
#include "ValueCompare.h"
#include "ValueFormat.h"

#include <QCollator>
#include <QFont>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <numeric>

namespace cave::ui {

GroupingModel::GroupingModel(QObject* parent) : QAbstractItemModel(parent)
{
}

void GroupingModel::setSourceModel(QAbstractItemModel* model)
{
    // The old source's connections are dropped before rebinding so its signals no longer reach
    // this model.
    for (const auto& c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    m_source = model;
    m_map.bind(model);
    // Runs after the field map is rebound because it looks source columns up through that map.
    resolveColumns();
    connectSource();
    rebuild();
}

void GroupingModel::connectSource()
{
    if (!m_source)
        return;
    auto rebuildSlot = [this] { requestRebuild(); };
    // Row-level changes keep the column mapping and only rebuild; reset, column and header changes
    // can move fields, so this rebinds the map and re-resolves columns first.
    auto remap = [this] {
        m_map.bind(m_source);
        resolveColumns();
        requestRebuild();
    };
    // dataChanged goes to its own handler, which can refresh rows in place instead of resetting
    // the model.
    m_sourceConnections = {
        connect(m_source, &QAbstractItemModel::modelReset, this, remap),
        connect(m_source, &QAbstractItemModel::rowsInserted, this, rebuildSlot),
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, rebuildSlot),
        connect(m_source, &QAbstractItemModel::rowsMoved, this, rebuildSlot),
        connect(m_source, &QAbstractItemModel::layoutChanged, this, rebuildSlot),
        connect(m_source, &QAbstractItemModel::columnsInserted, this, remap),
        connect(m_source, &QAbstractItemModel::columnsRemoved, this, remap),
        connect(m_source, &QAbstractItemModel::headerDataChanged, this, remap),
        connect(m_source, &QAbstractItemModel::dataChanged, this, &GroupingModel::onSourceDataChanged),
    };
}

void GroupingModel::setColumns(const QList<GridColumn>& columns)
{
    // Grouping and sort refer to column positions, so both are cleared; this rebuilds directly
    // inside its own reset rather than through requestRebuild, so it runs even while locked.
    beginResetModel();
    m_columns = columns;
    m_grouping.clear();
    m_sortColumn = -1;
    resolveColumns();
    buildTree();
    computeSummaries();
    endResetModel();
    emit summariesChanged();
}

void GroupingModel::updateColumn(int col, const GridColumn& column)
{
    if (col < 0 || col >= m_columns.size())
        return;
    m_columns[col] = column;
    resolveColumns();
    emit headerDataChanged(Qt::Horizontal, col, col);
    // Signals the column under every node with children, because a node's children form one index
    // range per parent.
    for (int n = 0; n < m_tree.size(); ++n) {
        const auto& kids = m_tree.node(n).children;
        if (kids.empty())
            continue;
        // Node 0 is the root and stands for the invalid parent index.
        const QModelIndex parentIndex = n == 0 ? QModelIndex() : createIndex(m_tree.node(n).row, 0, quintptr(n));
        emit dataChanged(index(0, col, parentIndex), index(int(kids.size()) - 1, col, parentIndex));
    }
}

int GroupingModel::columnIndex(const QString& id) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Ids match without regard to case; the first match wins and -1 means none.
        if (m_columns[i].id().compare(id, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void GroupingModel::resolveColumns()
{
    // Unbound columns keep -1, which makes rawValue fall back to the unbound table.
    m_sourceColumns.assign(size_t(m_columns.size()), -1);
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].isBound())
            m_sourceColumns[size_t(i)] = m_map.column(m_columns[i].fieldName);
    }
    m_keyColumn = m_map.column(m_keyField);
}

void GroupingModel::setKeyField(const QString& field)
{
    m_keyField = field;
    // Resolved at once so the rebuild that follows reads keys from the right column.
    m_keyColumn = m_map.column(field);
    requestRebuild();
}

void GroupingModel::setGrouping(const QList<int>& columns)
{
    // An unchanged grouping skips the rebuild and its model reset.
    if (columns == m_grouping)
        return;
    m_grouping = columns;
    requestRebuild();
}

void GroupingModel::setSortColumn(int column, Qt::SortOrder order)
{
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    requestRebuild();
}

// Override of QAbstractItemModel::sort so the view's header sorting reaches setSortColumn.
void GroupingModel::sort(int column, Qt::SortOrder order)
{
    setSortColumn(column, order);
}

void GroupingModel::setFooterSummaries(const QList<SummaryItem>& items)
{
    m_footerItems = items;
    requestRebuild();
}

void GroupingModel::setGroupSummaries(const QList<SummaryItem>& items)
{
    m_groupItems = items;
    requestRebuild();
}

void GroupingModel::setDetailLevels(const QList<DetailLevel>& levels)
{
    m_levels = levels;
    // Connections are remade because the level's model may have changed.
    connectLevelModels();
    requestRebuild();
}

void GroupingModel::setDetailLevel(int index, const DetailLevel& level)
{
    if (index < 0 || index >= m_levels.size())
        return;
    m_levels[index] = level;
    connectLevelModels();
    requestRebuild();
}

void GroupingModel::connectLevelModels()
{
    for (const auto& c : std::as_const(m_levelConnections))
        disconnect(c);
    m_levelConnections.clear();
    // Every change in a level's model, plain data edits included, triggers a full rebuild.
    auto slot = [this] { requestRebuild(); };
    for (const DetailLevel& level : std::as_const(m_levels)) {
        if (!level.model)
            continue;
        QAbstractItemModel* m = level.model;
        m_levelConnections << connect(m, &QAbstractItemModel::modelReset, this, slot)
                           << connect(m, &QAbstractItemModel::rowsInserted, this, slot)
                           << connect(m, &QAbstractItemModel::rowsRemoved, this, slot)
                           << connect(m, &QAbstractItemModel::dataChanged, this, slot)
                           << connect(m, &QAbstractItemModel::layoutChanged, this, slot);
    }
}

void GroupingModel::setUnboundValue(const QString& columnId, const QVariant& key, const QVariant& value)
{
    // Values are stored under the upper-cased column id and the key's text, the same form
    // unboundValue and clearUnboundValues look up.
    const QString k = keyText(key);
    m_unbound[columnId.toUpper()].insert(k, value);
    // While locked the tree may be stale, so no row is signalled; unlocking rebuilds instead.
    if (m_locked) {
        m_dirty = true;
        return;
    }
    const int node = m_tree.masterOfKey(k);
    // Ids above 0 are real nodes; 0 is the root and -1 means no record has this key.
    if (node > 0)
        emitRowChanged(node);
}

void GroupingModel::clearUnboundValues(const QString& columnId)
{
    // Only a column that actually had values causes a rebuild.
    if (m_unbound.remove(columnId.toUpper()))
        requestRebuild();
}

void GroupingModel::setLocked(bool locked)
{
    m_locked = locked;
    // Unlocking rebuilds once if anything was requested while locked, so a batch of changes costs
    // a single reset.
    if (!locked && m_dirty)
        rebuild();
}

void GroupingModel::requestRebuild()
{
    if (m_locked)
        m_dirty = true;
    else
        rebuild();
}

void GroupingModel::rebuild()
{
    // Checked again because setSourceModel and setLocked call rebuild directly.
    if (m_locked) {
        m_dirty = true;
        return;
    }
    beginResetModel();
    buildTree();
    // Summaries follow the tree because group ranges come from it.
    computeSummaries();
    endResetModel();
    m_dirty = false;
    emit summariesChanged();
}

// --- building the tree -----------------------------------------------------

void GroupingModel::buildTree()
{
    const int n = m_source ? m_source->rowCount() : 0;
    m_order.resize(size_t(n));
    // m_order starts as 0..n-1 so sortRows can use a row's position as its index into the per-key
    // value columns.
    std::iota(m_order.begin(), m_order.end(), 0);
    m_levelIndex.clear();
    m_levelIndex.resize(size_t(m_levels.size()));
    bool anyDetail = false;
    for (int li = 0; li < m_levels.size(); ++li) {
        m_levelIndex[size_t(li)].build(m_levels[li]);
        // Level indexes are rebuilt from their models each time; anyDetail skips per-record detail
        // lookups when no level has rows.
        anyDetail = anyDetail || !m_levelIndex[size_t(li)].isEmpty();
    }
    sortRows();
    const std::vector<int> groupColumns(m_grouping.cbegin(), m_grouping.cend());
    // groupColumns lives until build returns, which covers every use of the lambda capturing it,
    // since the tree drops its input pointers at the end of the build.
    m_tree.build(
        m_order, groupColumns,
        [this, &groupColumns](int depth, int row) { return rawValue(row, groupColumns[size_t(depth)]); },
        !m_groupItems.isEmpty());
    for (int master : m_tree.masters()) {
        // Keys are registered in display order, so with duplicate keys lookups find the first
        // shown record.
        m_tree.setKey(master, keyText(m_map.value(m_tree.node(master).ref, m_keyColumn)));
        if (anyDetail)
            addDetails(master);
    }
}

void GroupingModel::sortRows()
{
    QList<int> keys = m_grouping;
    // Grouping columns sort first, outermost first, and the sort column is appended as the last
    // key unless it is already one of them.
    if (m_sortColumn >= 0 && !keys.contains(m_sortColumn))
        keys.append(m_sortColumn);
    if (keys.isEmpty())
        return;
    // Per key: the rows' values, or, for a column of texts, their ranks in
    // the name order (so texts sort as the program language sorts names).
    std::vector<std::vector<QVariant>> values(size_t(keys.size()));
    std::vector<std::vector<int>> ranks(size_t(keys.size()));
    // 1 sorts a key ascending, -1 descending.
    std::vector<int> direction(size_t(keys.size()), 1);
    const QCollator collator = nameCollator();
    for (int k = 0; k < keys.size(); ++k) {
        auto& column = values[size_t(k)];
        column.reserve(m_order.size());
        for (int row : m_order)
            column.push_back(rawValue(row, keys[k]));
        if (allTexts(column)) {
            std::vector<QString> texts;
            texts.reserve(column.size());
            for (const QVariant& v : column)
                texts.push_back(v.toString());
            ranks[size_t(k)] = nameRanks(texts, collator);
        }
        // Only the sort column can run descending, even when it is also a grouping key; other
        // grouping keys always ascend.
        if (keys[k] == m_sortColumn && m_sortOrder == Qt::DescendingOrder)
            direction[size_t(k)] = -1;
    }
    // m_order is still 0..n-1 here: a row's position is its index.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (size_t k = 0; k < values.size(); ++k) {
            const QVariant& va = values[k][size_t(a)];
            const QVariant& vb = values[k][size_t(b)];
            // Ranks apply only when both values are present; a null on either side falls back to
            // compareValues.
            const bool byRank = !ranks[k].empty() && !va.isNull() && !vb.isNull();
            // For ranks 3 and 5 the difference is -2, so ascending puts a first, while direction
            // -1 makes it 2 and puts b first.
            const int c = (byRank ? ranks[k][size_t(a)] - ranks[k][size_t(b)] : compareValues(va, vb)) * direction[k];
            if (c != 0)
                return c < 0;
        }
        // Ties return false so stable_sort keeps equal rows in source order.
        return false;
    });
}

void GroupingModel::addDetails(int master)
{
    const int sourceRow = m_tree.node(master).ref;
    for (int li = 0; li < m_levels.size(); ++li) {
        const DetailLevel& level = m_levels[li];
        const DetailIndex& index = m_levelIndex[size_t(li)];
        if (index.isEmpty())
            continue;
        // Detail rows are found by the master's value in the level's masterKeyField, as key text;
        // a master with no matching rows gets no Level node for that level.
        const std::vector<int>* rows = index.rows(keyText(m_map.value(sourceRow, level.masterKeyField)));
        if (!rows)
            continue;
        // Each level with rows adds a Level node under the master whose children are one
        // DetailHeader, then the detail rows in index order.
        const int levelNode = m_tree.addNode(master, RowKind::Level, li);
        m_tree.addNode(levelNode, RowKind::DetailHeader, li);
        for (int row : *rows) {
            const int d = m_tree.addNode(levelNode, RowKind::Detail, row);
            m_tree.node(d).level = li;
        }
    }
}

// --- summaries -------------------------------------------------------------

std::vector<QVariant> GroupingModel::summarise(const QList<SummaryItem>& items, int begin, int end) const
{
    std::vector<QVariant> out;
    out.reserve(size_t(items.size()));
    for (const SummaryItem& item : items) {
        const int sourceColumn = m_map.column(item.field);
        // A field naming a source column is read from the source; otherwise it is taken as a grid
        // column id, which covers unbound columns.
        const int gridColumn = sourceColumn < 0 ? columnIndex(item.field) : -1;
        SummaryAccumulator acc;
        for (int i = begin; i < end; ++i) {
            // begin and end are positions in the sorted order, the same ranges the groups were
            // built over.
            const int row = m_order[size_t(i)];
            acc.add(sourceColumn >= 0 ? m_map.value(row, sourceColumn) : rawValue(row, gridColumn));
        }
        out.push_back(acc.result(item.kind));
    }
    return out;
}

void GroupingModel::computeSummaries()
{
    // The grand footer covers all rows; each group's summaries cover its sorted range.
    m_footerValues = summarise(m_footerItems, 0, int(m_order.size()));
    for (GroupTree::Group& g : m_tree.groups())
        g.summaries = summarise(m_groupItems, g.begin, g.end);
}

QString GroupingModel::summaryText(const QList<SummaryItem>& items, const std::vector<QVariant>& values,
                                   int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    QStringList parts;
    for (int i = 0; i < items.size() && size_t(i) < values.size(); ++i) {
        const SummaryItem& item = items[i];
        // Only items whose display column is this column contribute, and null results are skipped;
        // several matches are joined by spaces.
        if (columnIndex(item.displayColumn()) != column || values[size_t(i)].isNull())
            continue;
        const QVariant& v = values[size_t(i)];
        const int fieldColumn = columnIndex(item.field);
        // Money summed or averaged with the plain money picture reads as the column's money, sign included.
        const bool money = fieldColumn >= 0 && m_columns[fieldColumn].kind == ColumnKind::Currency &&
                           item.kind != SummaryKind::Count && item.format == kMoneyPicture;
        // An explicit picture formats the number, except the plain money picture on a money
        // column, which falls through to the column's own text.
        if (!item.format.isEmpty() && !money) {
            parts << formatNumber(v.toDouble(), item.format);
        } else if (item.kind == SummaryKind::Count) {
            parts << QString::number(v.toInt());
        } else {
            parts << (fieldColumn >= 0 ? cellText(m_columns[fieldColumn], v) : v.toString());
        }
    }
    return parts.join(QLatin1Char(' '));
}

std::optional<CellNumber> GroupingModel::summaryNumber(const QList<SummaryItem>& items,
                                                       const std::vector<QVariant>& values, int column) const
{
    std::optional<CellNumber> found;
    for (int i = 0; i < items.size() && size_t(i) < values.size(); ++i) {
        const SummaryItem& item = items[i];
        const QVariant& v = values[size_t(i)];
        if (columnIndex(item.displayColumn()) != column || v.isNull())
            continue;
        // A column with more than one non-null item, or with a non-numeric value, has no single
        // number to report.
        if (found || !isNumericValue(v))
            return std::nullopt;
        CellNumber n{v.toDouble(), item.format, QString()};
        // Without an explicit picture, counts use the whole-number picture and other items borrow
        // their field column's picture.
        if (n.picture.isEmpty() && item.kind == SummaryKind::Count)
            n.picture = QStringLiteral("0");
        else if (const int fieldColumn = columnIndex(item.field); n.picture.isEmpty() && fieldColumn >= 0)
            n.picture = numberPicture(m_columns[fieldColumn]);
        found = n;
    }
    return found;
}

std::optional<CellNumber> GroupingModel::footerNumber(int column) const
{
    return summaryNumber(m_footerItems, m_footerValues, column);
}

std::optional<CellNumber> GroupingModel::groupFooterNumber(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    // Only group footer rows carry group summaries; their ref selects the group.
    if (node <= 0 || m_tree.node(node).kind != RowKind::GroupFooter)
        return std::nullopt;
    return summaryNumber(m_groupItems, m_tree.groups()[size_t(m_tree.node(node).ref)].summaries, index.column());
}

QVariant GroupingModel::footerValue(int item) const
{
    return item >= 0 && size_t(item) < m_footerValues.size() ? m_footerValues[size_t(item)] : QVariant();
}

QString GroupingModel::footerText(int column) const
{
    return summaryText(m_footerItems, m_footerValues, column);
}

// --- source changes --------------------------------------------------------

void GroupingModel::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // While locked, or once the row count no longer matches the built order, in-place updates
    // cannot be relied on, so this falls back to a rebuild.
    if (m_locked || size_t(m_source ? m_source->rowCount() : 0) != m_order.size()) {
        requestRebuild();
        return;
    }
    // Changed source rows refresh their master rows in place; rows without a master node are
    // skipped.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const int node = m_tree.masterOfRow(r);
        if (node > 0)
            emitRowChanged(node);
    }
    bool regroup = false;
    // A change in any grouped column may move the record to another group, which needs a full
    // rebuild.
    for (int g : std::as_const(m_grouping)) {
        const int sc = m_sourceColumns[size_t(g)];
        regroup = regroup || (sc >= topLeft.column() && sc <= bottomRight.column());
    }
    // m_rebuildQueued folds a burst of such changes into one queued rebuild.
    if (regroup && !m_rebuildQueued) {
        // Regroup after the edit that changed the value has finished.
        m_rebuildQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_rebuildQueued = false;
                requestRebuild();
            },
            Qt::QueuedConnection);
    }
    // Summaries are recomputed now and every group footer row is signalled, because any changed
    // value could feed them.
    computeSummaries();
    for (int n = 1; n < m_tree.size(); ++n) {
        if (m_tree.node(n).kind == RowKind::GroupFooter)
            emitRowChanged(n);
    }
    emit summariesChanged();
}

void GroupingModel::emitRowChanged(int node)
{
    const GroupTree::Node& n = m_tree.node(node);
    // The whole row is signalled, from column 0 to the last grid column.
    emit dataChanged(createIndex(n.row, 0, quintptr(node)),
                     createIndex(n.row, int(m_columns.size()) - 1, quintptr(node)));
}

// --- navigation and row access ---------------------------------------------

QModelIndex GroupingModel::masterIndex(int ordinal, int column) const
{
    if (ordinal < 0 || ordinal >= masterCount())
        return QModelIndex();
    // ordinal is the position in display order, as held in masters().
    const int node = m_tree.masters()[size_t(ordinal)];
    return createIndex(m_tree.node(node).row, column, quintptr(node));
}

int GroupingModel::masterOrdinal(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    // The root or a foreign index gives -1.
    return node > 0 ? m_tree.node(node).ordinal : -1;
}

QModelIndex GroupingModel::findMaster(const QVariant& key) const
{
    const int node = m_tree.masterOfKey(keyText(key));
    if (node <= 0)
        return QModelIndex();
    return createIndex(m_tree.node(node).row, 0, quintptr(node));
}

QModelIndex GroupingModel::masterOfSourceRow(int sourceRow) const
{
    const int node = m_tree.masterOfRow(sourceRow);
    if (node <= 0)
        return QModelIndex();
    return createIndex(m_tree.node(node).row, 0, quintptr(node));
}

int GroupingModel::nodeOf(const QModelIndex& index) const
{
    // Indexes from another model, or with an id past the current tree, give -1; the root never
    // gets an index, so 0 never comes from a valid one.
    if (!index.isValid() || index.model() != this)
        return -1;
    const auto id = index.internalId();
    return id < quintptr(m_tree.size()) ? int(id) : -1;
}

RowKind GroupingModel::rowKind(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    // Invalid indexes report Group.
    return node > 0 ? m_tree.node(node).kind : RowKind::Group;
}

int GroupingModel::depth(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    return node > 0 ? m_tree.depth(node) : 0;
}

int GroupingModel::sourceRow(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    // Only master rows map to a source row; group, footer and detail rows give -1.
    if (node <= 0 || m_tree.node(node).kind != RowKind::Master)
        return -1;
    return m_tree.node(node).ref;
}

QVariant GroupingModel::unboundValue(const QString& columnId, int sourceRow) const
{
    const auto column = m_unbound.constFind(columnId.toUpper());
    if (column == m_unbound.constEnd())
        return QVariant();
    // The record's key is read through the key column on each call, so values follow the record
    // across re-sorts.
    return column->value(keyText(m_map.value(sourceRow, m_keyColumn)));
}

QVariant GroupingModel::rawValue(int sourceRow, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QVariant();
    const int sc = m_sourceColumns[size_t(column)];
    if (sc >= 0)
        return m_map.value(sourceRow, sc);
    // An unbound column uses the unbound table, while a bound column whose field was not found
    // gives an empty value.
    return m_columns[column].isBound() ? QVariant() : unboundValue(m_columns[column].id(), sourceRow);
}

QVariant GroupingModel::fieldValue(const QModelIndex& index, const QString& field) const
{
    const int node = nodeOf(index);
    if (node <= 0)
        return QVariant();
    const GroupTree::Node& n = m_tree.node(node);
    if (n.kind == RowKind::Detail)
        return m_levelIndex[size_t(n.level)].map().value(n.ref, field);
    if (n.kind != RowKind::Master)
        return QVariant();
    const int sc = m_map.column(field);
    // A field not found in the source falls back to a grid column with that id.
    return sc >= 0 ? m_map.value(n.ref, sc) : rawValue(n.ref, columnIndex(field));
}

QVariant GroupingModel::keyValue(const QModelIndex& index) const
{
    const int row = sourceRow(index);
    return row < 0 ? QVariant() : m_map.value(row, m_keyColumn);
}

GridRow GroupingModel::rowAt(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    if (node <= 0)
        return GridRow();
    const GroupTree::Node& n = m_tree.node(node);
    // Master rows wrap the main map with the key field; detail rows wrap their level's map.
    if (n.kind == RowKind::Master)
        return GridRow(&m_map, n.ref, m_keyField);
    if (n.kind == RowKind::Detail)
        return GridRow(&m_levelIndex[size_t(n.level)].map(), n.ref);
    return GridRow();
}

const QList<GridColumn>* GroupingModel::rowColumns(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    if (node <= 0)
        return nullptr;
    const GroupTree::Node& n = m_tree.node(node);
    // Detail, header and level rows use their level's columns; every other row uses the grid's
    // columns.
    if (n.kind == RowKind::Detail)
        return &m_levels[n.level].columns;
    if (n.kind == RowKind::DetailHeader || n.kind == RowKind::Level)
        return &m_levels[n.ref].columns;
    return &m_columns;
}

// --- QAbstractItemModel ----------------------------------------------------

QModelIndex GroupingModel::index(int row, int column, const QModelIndex& parent) const
{
    // The root stands for an invalid parent; a foreign or stale parent gives -1 and no index.
    const int p = parent.isValid() ? nodeOf(parent) : 0;
    // Columns are limited to the grid's count for every row, detail rows included; detailData then
    // checks the level's own count.
    if (p < 0 || row < 0 || column < 0 || column >= m_columns.size())
        return QModelIndex();
    const auto& kids = m_tree.node(p).children;
    if (size_t(row) >= kids.size())
        return QModelIndex();
    return createIndex(row, column, quintptr(kids[size_t(row)]));
}

QModelIndex GroupingModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    if (node <= 0)
        return QModelIndex();
    const int p = m_tree.node(node).parent;
    if (p <= 0)
        return QModelIndex();
    return createIndex(m_tree.node(p).row, 0, quintptr(p));
}

int GroupingModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as tree views expect.
    if (parent.column() > 0)
        return 0;
    const int p = parent.isValid() ? nodeOf(parent) : 0;
    return p < 0 ? 0 : int(m_tree.node(p).children.size());
}

int GroupingModel::columnCount(const QModelIndex&) const
{
    return int(m_columns.size());
}

QVariant GroupingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    const GridColumn& c = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return c.caption;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case ColumnIdRole:
        return c.id();
    default:
        return QVariant();
    }
}

QVariant GroupingModel::data(const QModelIndex& index, int role) const
{
    const int node = nodeOf(index);
    if (node <= 0)
        return QVariant();
    const GroupTree::Node& n = m_tree.node(node);
    // Row kind and depth are answered for every row before any kind-specific data.
    if (role == RowKindRole)
        return int(n.kind);
    if (role == DepthRole)
        return depth(index);
    switch (n.kind) {
    case RowKind::Master:
        return masterData(n, index.column(), role);
    case RowKind::Detail:
    case RowKind::DetailHeader:
    case RowKind::Level:
        // DetailLevelRole gives the level number, kept in level for detail rows and in ref for
        // level and header rows.
        return role == DetailLevelRole ? QVariant(n.kind == RowKind::Detail ? n.level : n.ref)
                                       : detailData(n, index.column(), role);
    case RowKind::Group:
    case RowKind::GroupFooter:
        return groupData(n, index.column(), role);
    }
    return QVariant();
}

QVariant GroupingModel::masterData(const GroupTree::Node& node, int column, int role) const
{
    const GridColumn& col = m_columns[column];
    switch (role) {
    case Qt::DisplayRole:
        // Display text goes through the column's formatting; edit and raw roles give the
        // unformatted value.
        return cellText(col, rawValue(node.ref, column));
    case Qt::EditRole:
    case RawValueRole:
        return rawValue(node.ref, column);
    case Qt::CheckStateRole:
        if (col.kind != ColumnKind::CheckBox)
            return QVariant();
        // Checked only when the value's text equals the column's checked value; anything else is
        // unchecked.
        return rawValue(node.ref, column).toString() == col.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        if (col.kind == ColumnKind::ImageCombo) {
            const ComboItem* it = col.item(rawValue(node.ref, column));
            return it && !it->picture.isNull() ? QVariant(it->picture) : QVariant();
        }
        return col.kind == ColumnKind::Picture ? rawValue(node.ref, column) : QVariant();
    }
    case Qt::ToolTipRole:
        if (col.kind == ColumnKind::ImageCombo) {
            const ComboItem* it = col.item(rawValue(node.ref, column));
            return it ? it->description : QString();
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(col.alignment);
    case Qt::FontRole:
        if (col.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant GroupingModel::detailData(const GroupTree::Node& node, int column, int role) const
{
    const int li = node.kind == RowKind::Detail ? node.level : node.ref;
    const DetailLevel& level = m_levels[li];
    // A Level row shows the level caption in column 0 only.
    if (node.kind == RowKind::Level) {
        if (role == Qt::DisplayRole && column == 0)
            return level.caption;
        return QVariant();
    }
    if (column >= level.columns.size())
        return QVariant();
    const GridColumn& col = level.columns[column];
    if (role == Qt::TextAlignmentRole)
        return int(col.alignment);
    // Header rows show the level's column captions.
    if (node.kind == RowKind::DetailHeader)
        return role == Qt::DisplayRole ? QVariant(col.caption) : QVariant();
    const FieldMap& map = m_levelIndex[size_t(li)].map();
    if (role == Qt::DisplayRole)
        return cellText(col, map.value(node.ref, col.fieldName));
    if (role == Qt::EditRole || role == RawValueRole)
        return map.value(node.ref, col.fieldName);
    return QVariant();
}

QVariant GroupingModel::groupData(const GroupTree::Node& node, int column, int role) const
{
    const GroupTree::Group& g = m_tree.groups()[size_t(node.ref)];
    if (node.kind == RowKind::GroupFooter) {
        if (role == Qt::DisplayRole)
            return summaryText(m_groupItems, g.summaries, column);
        // Group footer rows show summary text per column with that column's alignment.
        return role == Qt::TextAlignmentRole ? QVariant(int(m_columns[column].alignment)) : QVariant();
    }
    // A group caption lives in column 0 as caption, " : ", then value text, e.g. "City : Paris";
    // an empty value shows the empty-value text.
    if (column != 0)
        return QVariant();
    const GridColumn& col = m_columns[g.column];
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = cellText(col, g.value);
        return col.caption + QStringLiteral(" : ") + (text.isEmpty() ? m_emptyValueText : text);
    }
    case RawValueRole:
        return g.value;
    default:
        return QVariant();
    }
}

bool GroupingModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int node = nodeOf(index);
    // Only master rows of bound columns write through, and the edit goes to the source; any
    // dataChanged the source then emits reaches onSourceDataChanged.
    if (node <= 0 || !m_source || m_tree.node(node).kind != RowKind::Master)
        return false;
    const int sc = m_sourceColumns[size_t(index.column())];
    if (sc < 0)
        return false;
    const GridColumn& col = m_columns[index.column()];
    QVariant stored = value;
    // A check state is stored as the column's checked or unchecked value; only check and edit
    // roles are accepted.
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked ? col.checkedValue : col.uncheckedValue;
    else if (role != Qt::EditRole)
        return false;
    return m_source->setData(m_source->index(m_tree.node(node).ref, sc), stored, Qt::EditRole);
}

Qt::ItemFlags GroupingModel::flags(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    if (node <= 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Non-master rows, and any row while the model is not editable, stay selectable but never
    // editable.
    if (m_tree.node(node).kind != RowKind::Master || !m_editable)
        return f;
    const GridColumn& col = m_columns[index.column()];
    // Read-only columns, columns without an editor and unbound columns cannot be edited.
    if (col.readOnly || col.editor == EditorKind::None || m_sourceColumns[size_t(index.column())] < 0)
        return f;
    // Check-box columns toggle through the check state instead of an editor.
    if (col.kind == ColumnKind::CheckBox)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

} // namespace cave::ui
