// The grid used by the main window and every plug-in list: columns as data,
// a keyed master view over any table model, detail levels, grouping with
// group footers, footer summaries, filter row and filter box, custom cell
// drawing, navigation, layouts, exports and printing.
#pragma once

#include "ColumnSet.h"
#include "DetailLevel.h"
#include "ExpansionState.h"
#include "FilterSet.h"
#include "GridColumn.h"
#include "GridDelegate.h"
#include "GridLayout.h"
#include "GridRow.h"
#include "GridTexts.h"
#include "OpResult.h"
#include "Summary.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QIODevice;

namespace cave::ui {

class FieldMap;
class FilterBox;
class FooterBar;
class GridExporter;
class GridFilterProxy;
class GridHeader;
class GridView;
class GroupPanel;
class GroupingModel;
class RecordCursor;
struct GridExportData;

class DataGrid : public QWidget {
    Q_OBJECT
  public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // --- data and columns
    void setModel(QAbstractItemModel* model, const QString& keyField = QString());
    QAbstractItemModel* model() const;
    QString keyField() const;
    void setColumns(const QList<GridColumn>& columns);
    QList<GridColumn> columns() const; // with the current widths and visibility
    bool hasColumn(const QString& id) const { return columnIndex(id) >= 0; }
    GridColumn column(const QString& id) const;
    void updateColumn(const GridColumn& column); // by its id
    void setColumnCaption(const QString& id, const QString& caption);
    void setColumnVisible(const QString& id, bool visible);
    bool isColumnVisible(const QString& id) const;
    void setColumnWidth(const QString& id, int width);
    int columnWidth(const QString& id) const;
    void setColumnCustomizable(const QString& id, bool offered);
    QStringList columnOrder() const;             // every column id in display order
    void setColumnOrder(const QStringList& ids); // listed ids first, the others after

    // --- detail levels
    int addDetailLevel(const DetailLevel& level);
    QList<DetailLevel> detailLevels() const;
    void setDetailLevelModel(const QString& name, QAbstractItemModel* model);
    void setDetailLevelVisible(const QString& name, bool visible);
    bool isDetailLevelVisible(const QString& name) const;
    void setDetailLevelCaption(const QString& name, const QString& caption);
    void setDetailColumnCaption(const QString& level, const QString& columnId, const QString& caption);

    // --- drawing
    // Empty: normal drawing; `height`: the pixels the painter needs in every record row.
    void setCellPainter(const QString& columnId, CellPainter painter, int height = 0);
    bool hasCellPainter(const QString& columnId) const;
    void setContentStyle(const QString& columnId, ContentStyle style);
    void setRowStyle(ContentStyle style);
    void setRowHeight(int pixels); // 0: automatic
    int rowHeight() const;
    // Values of an unbound column (label thumbnails) per record key.
    void setCellValue(const QString& columnId, const QVariant& key, const QVariant& value);
    void clearCellValues(const QString& columnId);
    QVariant cellValue(const QVariant& key, const QString& columnId) const;
    void refresh();

    // --- summaries
    void setFooterSummaries(const QList<SummaryItem>& items);
    void setGroupSummaries(const QList<SummaryItem>& items);
    QVariant footerValue(int item) const;
    QString footerText(const QString& columnId) const;
    void setFooterVisible(bool visible);

    // --- grouping and sorting
    void setGrouping(const QStringList& columnIds);
    QStringList grouping() const;
    int groupIndex(const QString& columnId) const;          // -1: not grouped
    void setGroupIndex(const QString& columnId, int index); // -1 ungroups; 0 outermost
    void setGroupPanelVisible(bool visible);
    void expandAllGroups();
    void collapseAllGroups();
    void sortBy(const QString& columnId, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    QString sortColumn() const;
    Qt::SortOrder sortOrder() const;

    // --- filtering
    void setFilterRowVisible(bool visible);
    void setFilterBoxVisible(bool visible);
    void setColumnFilter(const QString& columnId, const QString& text);
    QString columnFilter(const QString& columnId) const;
    void clearFilter(); // the filter row; the predicate stays
    bool isFiltered() const;
    // The filter row as an SQL condition ("" when none), literals quoted.
    QString filterText() const;
    // The owner's own filter on records; empty removes it.
    void setFilterPredicate(std::function<bool(const GridRow&)> predicate);

    // --- records, selection and navigation
    int recordCount() const;           // records that pass the filter
    QVariantList filteredKeys() const; // in display order
    QVariant focusedKey() const;       // null when no record is focused
    QVariant focusedValue(const QString& field) const;
    GridRow focusedRow() const;
    bool locate(const QVariant& key); // focuses the record, opening its groups
    void first();
    void prior();
    void next();
    void last();
    bool isFirst() const;
    bool isLast() const;
    void setMultiSelect(bool on);
    bool isMultiSelect() const;
    QVariantList selectedKeys() const; // in display order
    bool isDataRowAt(const QPoint& viewportPos) const;
    QVariant keyAt(const QPoint& viewportPos) const;
    bool isFocusedRowExpanded() const;
    void collapseFocusedRow();
    // Rows of the grid's table model (records without a key yet, being inserted).
    int focusedSourceRow() const; // -1 when no record is focused
    bool focusSourceRow(int row, const QString& columnId = QString());

    // --- bulk updates: one rebuild and repaint at the outermost end
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updates > 0; }

    // --- what the user may change (all on by default)
    void setColumnMoving(bool on);
    void setColumnSizing(bool on);
    void setGroupingAllowed(bool on);
    bool isGroupingAllowed() const { return m_groupingAllowed; }
    void setSortingAllowed(bool on);
    bool isSortingAllowed() const { return m_sortingAllowed; }

    // --- editing (list editors)
    void setEditable(bool on);
    void setCellSelection(bool on);
    void setEnterMovesToNextCell(bool on);

    // --- layouts, exports, printing
    GridLayout saveLayout() const;
    void restoreLayout(const GridLayout& layout);
    OpResult saveLayoutToFile(const QString& path) const;
    OpResult restoreLayoutFromFile(const QString& path);
    GridExportData exportData(const QString& title = QString()) const;
    OpResult exportTo(const GridExporter& exporter, QIODevice& device, const QString& title = QString()) const;

    void setTexts(const GridTexts& texts);
    const GridTexts& texts() const { return m_texts; }
    GridView* view() const { return m_view; }
    GroupingModel* gridModel() const { return m_model; }

  signals:
    void focusedRowChanged(const QVariant& key);
    void mousePressed(const QPoint& viewportPos);
    void doubleClicked(const QPoint& viewportPos);
    // Enter or Return pressed on a record row.
    void recordActivated();
    void groupingChanged();
    void filterChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int columnIndex(const QString& id) const { return m_columns.indexOf(id); }
    int levelIndex(const QString& name) const;
    void pushLevels();
    void fitDetailColumns(DetailLevel& level) const;
    int treeIndent() const;
    void applyHeaderState();
    void captureHeaderState();
    void applyFilters();
    void updateGroupPanel();
    void updateRowMode();
    void onAboutToReset();
    void onReset();
    void onSectionClicked(int logical);
    void onSectionResized(int logical, int size);
    void showHeaderMenu(const QPoint& pos);
    void restoreFilters(const QMap<QString, QString>& filters);

    GroupingModel* m_model;
    GridFilterProxy* m_proxy;
    std::unique_ptr<FieldMap> m_sourceMap;
    GridView* m_view;
    GridHeader* m_header;
    GridDelegate* m_delegate;
    FooterBar* m_footer;
    GroupPanel* m_groupPanel;
    FilterBox* m_filterBox;
    std::unique_ptr<RecordCursor> m_cursor;
    QPointer<QAbstractItemModel> m_source;
    ColumnSet m_columns;
    QList<DetailLevel> m_levels; // as designed; shown with columns fitted to their content
    FilterSet m_filters;
    GridTexts m_texts;
    int m_updates = 0;
    bool m_applyingHeader = false;
    bool m_groupingAllowed = true;
    bool m_sortingAllowed = true;
    // Kept across a rebuild of the tree.
    QVariant m_keptFocus;
    ExpansionState m_expansion;
};

} // namespace cave::ui
