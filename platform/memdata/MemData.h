// An in-memory table: typed fields, rows of values, a cursor with edit and
// insert states, event hooks, a row filter, sorting and per-row states.
#pragma once

#include "MemField.h"
#include "PackedRow.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

class QCollator;
class QSqlField;
class QSqlRecord;

namespace cave::memdata {

class MemData;

enum class RecordState { Unchanged = 0, Inserted = 1, Modified = 2 };
enum class DataSetState { Inactive, Browse, Edit, Insert };

using EventHook = std::function<void(MemData&)>;

// The before and after hooks of insert, edit, post and delete.
struct MemDataEvents {
    EventHook beforeInsert, afterInsert;
    EventHook beforeEdit, afterEdit;
    EventHook beforePost, afterPost;
    EventHook beforeDelete, afterDelete;
};

// Thrown by a "before" hook to cancel its operation without an error.
struct AbortOperation {};

// Misuse of the table (closed table, unknown field, value of the wrong type).
class MemDataError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Read access to one row, handed to filters.
class RecordView {
  public:
    RecordView(const MemData& table, int storedRow) : m_table(table), m_row(storedRow) {}
    QVariant value(int field) const;
    QVariant value(const QString& name) const;
    bool isNull(int field) const { return value(field).isNull(); }

  private:
    const MemData& m_table;
    int m_row; // in the order rows are stored, whatever the filter
};

using RowFilter = std::function<bool(const RecordView&)>;

struct SortKey {
    QString field;
    bool descending = false;
};

enum LocateOption { LocateCaseInsensitive = 0x1, LocatePartialKey = 0x2 };

class MemData : public QObject {
    Q_OBJECT
  public:
    explicit MemData(QObject* parent = nullptr);
    ~MemData() override;

    // Fields; changing them needs a closed table.
    void setFields(std::vector<MemField> fields);
    int addField(MemField field);
    // Adds a field to a table that holds rows, in place: every row gets a
    // null value (the table must not be editing or inserting).
    int addFieldKeepingRows(MemField field);
    void clearFields();
    const std::vector<MemField>& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    const MemField& field(int index) const { return m_fields.at(index); }
    MemField& field(int index) { return m_fields.at(index); }
    // Case-insensitive; -1 when absent.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    static MemField fieldFromSql(const QSqlField& field);
    void createFieldsFromRecord(const QSqlRecord& record);

    // Opening keeps the rows loaded so far; closing drops every row.
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }

    // Bulk load: rows as given, state Unchanged, no hooks, no per-row signals.
    void reserveRows(qsizetype count) { m_rows.reserve(count); }
    void appendLoaded(std::vector<QVariant>&& values);
    void endLoad();

    // Cursor over the rows the filter lets through. A pending edit or insert
    // is posted before the cursor moves; when a beforePost hook refuses it,
    // the row stays in its edit state, the cursor stays and the move answers
    // false (as do insert, locate, filtering and sorting).
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool first();
    bool last();
    bool next();
    bool prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const; // 1-based; 0 when empty
    bool setRecNo(int recNo);

    // The current row (the edit buffer while editing or inserting).
    QVariant value(int field) const;
    QVariant value(const QString& name) const { return value(checkedIndex(name)); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString asString(const QString& name) const;
    qlonglong asInteger(const QString& name) const;
    double asFloat(const QString& name) const;
    void setValue(int field, const QVariant& value);
    void setValue(const QString& name, const QVariant& value) { setValue(checkedIndex(name), value); }
    RecordState recordState() const;

    // Editing; false when a hook aborted or there is nothing to act on.
    bool edit();
    bool insert();
    bool append();
    bool post();
    void cancel();
    bool deleteRecord();

    MemDataEvents& events() { return m_events; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Moves to the first row whose fields equal the values; false leaves the cursor.
    bool locate(const QStringList& fields, const QVariantList& values, int options = 0);

    bool setFilter(RowFilter filter);
    bool setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // Stable sort of all rows; null values first. Texts are in the name
    // order of the program language, or of the collator given.
    bool sortBy(const QList<SortKey>& keys);
    bool sortBy(const QList<SortKey>& keys, const QCollator& collator);

    // While disabled, views get one reset at the end instead of each change.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // Rows by visible position, for models.
    QVariant rowValue(int row, int field) const;
    RecordState rowState(int row) const;
    // Moves to the row and edits, sets and posts one value.
    bool setRowValue(int row, int field, const QVariant& value);
    int currentRow() const { return m_pos; }

  signals:
    void resetAboutToStart();
    void resetDone();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    // Browse, edit, insert or inactive: every change of state.
    void stateChanged(cave::memdata::DataSetState state);
    // A value of the edit buffer was set.
    void valueChanged(int field);

  private:
    friend class RecordView;
    struct Row {
        PackedRow values;
        RecordState state = RecordState::Unchanged;
    };

    int checkedIndex(const QString& name) const;
    void setState(DataSetState state);
    void requireActive() const;
    void requireClosed(const char* what) const;
    int physical(int visibleRow) const;
    const Row* currentRowData() const;
    bool runHook(const EventHook& hook);
    bool checkBrowseMode();
    void moveTo(int pos);
    void rebuildView();
    bool accepts(int storedRow) const;
    bool beginInsert(bool atEnd);
    void postInsert();
    void postEdit();
    void beginReset();
    void endReset();
    bool valueMatches(int field, const QVariant& rowValue, const QVariant& wanted, int options) const;

    std::vector<MemField> m_fields;
    std::vector<Row> m_rows;
    ValuePool m_pool;        // the texts and other values the rows point into
    std::vector<int> m_view; // physical rows shown while filtered
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed; // the fields set in the buffer since edit()
    DataSetState m_state = DataSetState::Inactive;
    int m_pos = -1;      // visible position of the cursor
    int m_insertAt = -1; // physical position of a pending insert
    bool m_bof = true;
    bool m_eof = true;
    int m_tag = 0;
    int m_disabled = 0;
    bool m_filtered = false;
    RowFilter m_filter;
    MemDataEvents m_events;
};

// The name the rest of the program knows the table by.
using TdxMemData = MemData;

} // namespace cave::memdata
