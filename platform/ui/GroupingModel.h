// The grid's tree: records of a flat model sorted, grouped by one or more
// columns (group captions, group footers with summaries), with detail
// levels under each record. Rebuilt as a whole when the rows change, which
// keeps 10,000 grouped records cheap; cell edits pass through.
#pragma once

#include "DetailIndex.h"
#include "DetailLevel.h"
#include "FieldMap.h"
#include "GridColumn.h"
#include "GridRoles.h"
#include "GridRow.h"
#include "GroupTree.h"
#include "Summary.h"
#include "ValueFormat.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

#include <vector>

namespace cave::ui {

class GroupingModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit GroupingModel(QObject* parent = nullptr);

    // The records (usually the filter proxy); flat table model.
    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const { return m_source; }
    const FieldMap& fieldMap() const { return m_map; }

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int index) const { return m_columns.at(index); }
    // Replaces one column's description (caption, format, items...) in place.
    void updateColumn(int index, const GridColumn& column);
    int columnIndex(const QString& id) const;

    void setKeyField(const QString& field);
    QString keyField() const { return m_keyField; }

    // Grouping: column indexes, outermost first.
    void setGrouping(const QList<int>& columns);
    QList<int> grouping() const { return m_grouping; }
    void setSortColumn(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setFooterSummaries(const QList<SummaryItem>& items);
    QList<SummaryItem> footerSummaries() const { return m_footerItems; }
    void setGroupSummaries(const QList<SummaryItem>& items);
    QList<SummaryItem> groupSummaries() const { return m_groupItems; }
    QVariant footerValue(int item) const;
    // The formatted footer text of a column (several summaries joined by a blank).
    QString footerText(int column) const;
    // The one summary a footer or group-footer cell shows, as a number with
    // the picture of its text; nothing when the cell shows none or several.
    std::optional<CellNumber> footerNumber(int column) const;
    std::optional<CellNumber> groupFooterNumber(const QModelIndex& index) const;

    void setDetailLevels(const QList<DetailLevel>& levels);
    const QList<DetailLevel>& detailLevels() const { return m_levels; }
    void setDetailLevel(int index, const DetailLevel& level);

    // Values of unbound columns, per record key (label thumbnails).
    void setUnboundValue(const QString& columnId, const QVariant& key, const QVariant& value);
    void clearUnboundValues(const QString& columnId);

    // While locked, changes are collected and the tree is rebuilt once on unlock.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void rebuild();

    // Records in display order (all groups open).
    int masterCount() const { return int(m_tree.masters().size()); }
    QModelIndex masterIndex(int ordinal, int column = 0) const;
    int masterOrdinal(const QModelIndex& index) const; // -1 for other rows
    QModelIndex findMaster(const QVariant& key) const;
    // The record of a row of the source model (the filter proxy); invalid when not shown.
    QModelIndex masterOfSourceRow(int sourceRow) const;

    RowKind rowKind(const QModelIndex& index) const;
    int depth(const QModelIndex& index) const;
    // Row of a record in the source model; -1 for other rows.
    int sourceRow(const QModelIndex& index) const;
    QVariant rawValue(int sourceRow, int column) const;
    // Any field of a record or detail row by name (also unbound column ids).
    QVariant fieldValue(const QModelIndex& index, const QString& field) const;
    QVariant keyValue(const QModelIndex& index) const;
    // The record or detail row of an index, for hooks; invalid for other rows.
    GridRow rowAt(const QModelIndex& index) const;
    // The column descriptions that a detail row or header shows.
    const QList<GridColumn>* rowColumns(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // What a group caption shows for a group without a value.
    void setEmptyValueText(const QString& text) { m_emptyValueText = text; }

    void setEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }

  signals:
    void summariesChanged();

  private:
    void requestRebuild();
    void buildTree();
    void sortRows();
    void addDetails(int master);
    void computeSummaries();
    std::vector<QVariant> summarise(const QList<SummaryItem>& items, int begin, int end) const;
    QString summaryText(const QList<SummaryItem>& items, const std::vector<QVariant>& values, int column) const;
    std::optional<CellNumber> summaryNumber(const QList<SummaryItem>& items, const std::vector<QVariant>& values,
                                            int column) const;
    void resolveColumns();
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void connectSource();
    void connectLevelModels();
    int nodeOf(const QModelIndex& index) const;
    QVariant masterData(const GroupTree::Node& node, int column, int role) const;
    QVariant detailData(const GroupTree::Node& node, int column, int role) const;
    QVariant groupData(const GroupTree::Node& node, int column, int role) const;
    QVariant unboundValue(const QString& columnId, int sourceRow) const;
    void emitRowChanged(int node);

    QPointer<QAbstractItemModel> m_source;
    FieldMap m_map;
    QList<GridColumn> m_columns;
    std::vector<int> m_sourceColumns; // grid column -> source column, -1 unbound
    QString m_keyField;
    int m_keyColumn = -1;
    QList<int> m_grouping;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<SummaryItem> m_footerItems;
    QList<SummaryItem> m_groupItems;
    std::vector<QVariant> m_footerValues;
    QList<DetailLevel> m_levels;
    std::vector<DetailIndex> m_levelIndex;              // empty when no level has rows
    QHash<QString, QHash<QString, QVariant>> m_unbound; // column id -> key text -> value

    GroupTree m_tree;
    std::vector<int> m_order; // source rows in display order

    bool m_locked = false;
    bool m_dirty = false;
    bool m_editable = false;
    QString m_emptyValueText;
    bool m_rebuildQueued = false;
    QList<QMetaObject::Connection> m_sourceConnections;
    QList<QMetaObject::Connection> m_levelConnections;
};

} // namespace cave::ui
