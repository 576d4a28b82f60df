/*
 * Keeps a table of typed rows in memory and lets one cursor walk, edit, insert, delete, search,
 * filter and sort them. Rows are stored in m_rows as PackedRow values that point into the shared
 * m_pool. While a filter is active, m_view maps each visible position to a stored row, and
 * physical() converts every public cursor position through it. Edits and inserts go into m_buffer
 * and reach m_rows only in post(), between the before and after hooks. Each change is announced to
 * views row by row or as a reset pair, and disableControls() folds many changes into one reset.
 */
#include "MemData.h"

#include "NameOrder.h"

#include <QCollator>
#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

namespace cave::memdata {

QVariant RecordView::value(int field) const
{
    // Indexes m_rows directly with the stored row, so a filter reading a row never goes through
    // m_view or the cursor.
    return m_table.m_rows[size_t(m_row)].values.value(field, m_table.m_pool);
}

QVariant RecordView::value(const QString& name) const
{
    const int index = m_table.fieldIndex(name);
    // An unknown name gives a null variant here, unlike MemData::value(name), which throws.
    return index < 0 ? QVariant() : value(index);
}

MemData::MemData(QObject* parent) : QObject(parent)
{
}

MemData::~MemData() = default;

// ---- fields ----------------------------------------------------------------

void MemData::requireClosed(const char* what) const
{
    if (isActive())
        throw MemDataError(std::string(what) + ": the table is open");
}

void MemData::requireActive() const
{
    if (!isActive())
        throw MemDataError("cannot perform this operation on a closed table");
}

void MemData::setFields(std::vector<MemField> fields)
{
    requireClosed("setFields");
    // Existing rows were packed for the old fields and would no longer line up, so rows and pool
    // are dropped together.
    m_rows.clear();
    m_pool.clear();
    m_fields = std::move(fields);
}

int MemData::addField(MemField field)
{
    requireClosed("addField");
    m_rows.clear();
    m_pool.clear();
    m_fields.push_back(std::move(field));
    return fieldCount() - 1;
}

int MemData::addFieldKeepingRows(MemField field)
{
    // A pending buffer holds one value per old field, so adding a field is refused while an edit
    // or insert is pending.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        throw MemDataError("addFieldKeepingRows: the table is being edited");
    // The reset pair lets views pick up the extra column, and each stored row gets a null at the
    // new last index, so every row stays as wide as m_fields.
    beginReset();
    m_fields.push_back(std::move(field));
    for (Row& row : m_rows)
        row.values.appendNull();
    endReset();
    return fieldCount() - 1;
}

void MemData::clearFields()
{
    setFields({});
}

int MemData::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int MemData::checkedIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw MemDataError("field '" + name.toStdString() + "' not found");
    return index;
}

MemField MemData::fieldFromSql(const QSqlField& sqlField)
{
    MemField f;
    f.name = sqlField.name();
    switch (sqlField.metaType().id()) {
    case QMetaType::QString:
        f.type = FieldType::String;
        // A length of zero or less counts as unknown, so the column gets kDefaultStringSize, and
        // its display width follows the size.
        f.size = sqlField.length() > 0 ? sqlField.length() : kDefaultStringSize;
        f.displayWidth = f.size;
        break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        f.type = FieldType::Integer;
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A 64-bit column that reports a precision above zero becomes Float; otherwise it stays
        // Integer.
        f.type = sqlField.precision() > 0 ? FieldType::Float : FieldType::Integer;
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        f.type = FieldType::Float;
        break;
    case QMetaType::QDate:
        f.type = FieldType::Date;
        break;
    case QMetaType::QTime:
        f.type = FieldType::Time;
        break;
    case QMetaType::QDateTime:
        f.type = FieldType::DateTime;
        break;
    case QMetaType::Bool:
        f.type = FieldType::Boolean;
        break;
    // The engine reports text and binary BLOBs alike; callers that know a
    // column is binary turn it into a Blob field.
    case QMetaType::QByteArray:
        f.type = FieldType::Memo;
        break;
    default:
        f.type = FieldType::String;
        f.size = kDefaultStringSize;
        break;
    }
    return f;
}

void MemData::createFieldsFromRecord(const QSqlRecord& record)
{
    std::vector<MemField> fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        fields.push_back(fieldFromSql(record.field(i)));
    // Goes through setFields, so the table must be closed and any loaded rows are dropped.
    setFields(std::move(fields));
}

// ---- open, close, load -------------------------------------------------------

void MemData::open()
{
    if (isActive())
        return;
    // Rows added with appendLoaded before opening are kept, the view is rebuilt for them, and the
    // cursor goes to the first visible row.
    beginReset();
    setState(DataSetState::Browse);
    rebuildView();
    endReset();
    first();
}

void MemData::close()
{
    if (!isActive())
        return;
    beginReset();
    std::vector<Row>().swap(m_rows);
    m_pool.clear();
    m_view.clear();
    m_buffer.clear();
    setState(DataSetState::Inactive);
    m_pos = -1;
    m_bof = m_eof = true;
    endReset();
}

void MemData::appendLoaded(std::vector<QVariant>&& values)
{
    // Pads a short row with nulls and cuts a long one, so each stored row has one value per field.
    // For example, three fields and the values {1} store {1, null, null}.
    values.resize(m_fields.size());
    m_rows.push_back(Row{PackedRow(values, m_pool), RecordState::Unchanged});
}

void MemData::endLoad()
{
    if (!isActive())
        return;
    beginReset();
    rebuildView();
    endReset();
    first();
}

// ---- cursor -------------------------------------------------------------------

bool MemData::accepts(int storedRow) const
{
    return m_filter(RecordView(*this, storedRow));
}

void MemData::rebuildView()
{
    m_view.clear();
    // An empty view means unfiltered, and recordCount and physical then use stored rows directly.
    // So the view is built only when filtering is on and a filter is set.
    if (!m_filtered || !m_filter)
        return;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (accepts(i))
            m_view.push_back(i);
    }
}

int MemData::recordCount() const
{
    if (!isActive())
        return 0;
    return (m_filtered && m_filter) ? int(m_view.size()) : int(m_rows.size());
}

int MemData::physical(int visibleRow) const
{
    return (m_filtered && m_filter) ? m_view.at(visibleRow) : visibleRow;
}

void MemData::moveTo(int pos)
{
    const int count = recordCount();
    // Clamps to the visible range: with 5 rows, pos 9 gives 4 and pos -3 gives 0, and with no rows
    // the cursor becomes -1.
    const int target = count == 0 ? -1 : std::clamp(pos, 0, count - 1);
    m_bof = m_eof = count == 0;
    // No signal is sent when the position does not change, so callers that must announce a row
    // that moved under the cursor set m_pos to -1 first.
    if (target == m_pos)
        return;
    m_pos = target;
    if (!controlsDisabled())
        emit currentRowChanged(m_pos);
}

bool MemData::checkBrowseMode()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return true;
    // A post refused by a hook keeps the pending change and refuses the move.
    return post();
}

bool MemData::first()
{
    if (!checkBrowseMode())
        return false;
    moveTo(0);
    m_bof = true;
    return true;
}

bool MemData::last()
{
    if (!checkBrowseMode())
        return false;
    moveTo(recordCount() - 1);
    m_eof = true;
    return true;
}

bool MemData::next()
{
    if (!checkBrowseMode())
        return false;
    if (m_pos >= recordCount() - 1) {
        m_eof = true;
        return true;
    }
    moveTo(m_pos + 1);
    return true;
}

bool MemData::prior()
{
    if (!checkBrowseMode())
        return false;
    if (m_pos <= 0) {
        m_bof = true;
        return true;
    }
    moveTo(m_pos - 1);
    return true;
}

int MemData::moveBy(int distance)
{
    // Counts only real moves. With 5 rows, the cursor on position 3 and distance 3, the first
    // next() reaches 4 and counts 1. The second finds the end and sets EOF without counting, and
    // the loop stops, returning 1.
    int moved = 0;
    // The loop does not start when EOF is already set, so right after last() a forward move
    // returns 0. BOF works the same way for backward moves.
    for (; distance > 0 && !m_eof; --distance) {
        if (!next())
            break;
        moved += m_eof ? 0 : 1;
    }
    for (; distance < 0 && !m_bof; ++distance) {
        if (!prior())
            break;
        moved -= m_bof ? 0 : 1;
    }
    return moved;
}

int MemData::recNo() const
{
    return recordCount() == 0 ? 0 : m_pos + 1;
}

bool MemData::setRecNo(int recNo)
{
    if (!checkBrowseMode())
        return false;
    moveTo(recNo - 1);
    return true;
}

// ---- values --------------------------------------------------------------------

const MemData::Row* MemData::currentRowData() const
{
    if (m_pos < 0 || m_pos >= recordCount())
        return nullptr;
    return &m_rows[physical(m_pos)];
}

QVariant MemData::value(int field) const
{
    // While editing or inserting, reads come from the buffer, so values that are set but not yet
    // posted are seen. at() throws for an index outside the buffer.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.at(field);
    const Row* row = currentRowData();
    return row ? row->values.value(field, m_pool) : QVariant();
}

QString MemData::asString(const QString& name) const
{
    return value(name).toString();
}

qlonglong MemData::asInteger(const QString& name) const
{
    return value(name).toLongLong();
}

double MemData::asFloat(const QString& name) const
{
    return value(name).toDouble();
}

void MemData::setValue(int field, const QVariant& value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw MemDataError("the table is not in edit or insert mode");
    // The value is stored as coerceValue converts it for the field's type. m_changed is sized only
    // by edit(), so during an insert nothing is marked, and postInsert packs the whole buffer
    // anyway.
    m_buffer.at(field) = coerceValue(m_fields.at(field).type, value);
    if (size_t(field) < m_changed.size())
        m_changed[size_t(field)] = true;
    emit valueChanged(field);
}

RecordState MemData::recordState() const
{
    if (m_state == DataSetState::Insert)
        return RecordState::Inserted;
    const Row* row = currentRowData();
    return row ? row->state : RecordState::Unchanged;
}

QVariant MemData::rowValue(int row, int field) const
{
    return m_rows.at(physical(row)).values.value(field, m_pool);
}

RecordState MemData::rowState(int row) const
{
    return m_rows.at(physical(row)).state;
}

bool MemData::setRowValue(int row, int field, const QVariant& value)
{
    // Moving posts any pending change first. A beforeEdit or beforePost hook that aborts makes
    // this return false, and after a refused post the table stays in Edit.
    setRecNo(row + 1);
    if (!edit())
        return false;
    setValue(field, value);
    return post();
}

// ---- editing --------------------------------------------------------------------

void MemData::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool MemData::runHook(const EventHook& hook)
{
    if (!hook)
        return true;
    try {
        hook(*this);
    } catch (const AbortOperation&) {
        return false;
    }
    return true;
}

bool MemData::edit()
{
    requireActive();
    if (m_state != DataSetState::Browse)
        return true;
    if (isEmpty())
        return insert();
    if (!runHook(m_events.beforeEdit))
        return false;
    m_buffer = currentRowData()->values.values(m_pool);
    m_changed.assign(m_buffer.size(), false);
    setState(DataSetState::Edit);
    runHook(m_events.afterEdit);
    return true;
}

bool MemData::beginInsert(bool atEnd)
{
    requireActive();
    // A pending edit is posted first, and a refused post or an aborting beforeInsert leaves
    // everything as it was.
    if (!checkBrowseMode() || !runHook(m_events.beforeInsert))
        return false;
    // The new row goes before the current row's stored position, or after every stored row when
    // appending or when nothing is visible. For example, unfiltered with the cursor on position 2,
    // the row is stored at 2 and the old row 2 moves to 3.
    m_insertAt = (atEnd || isEmpty()) ? int(m_rows.size()) : physical(m_pos);
    m_buffer.assign(m_fields.size(), QVariant());
    setState(DataSetState::Insert);
    m_bof = m_eof = false;
    runHook(m_events.afterInsert);
    return true;
}

bool MemData::insert()
{
    return beginInsert(false);
}

bool MemData::append()
{
    return beginInsert(true);
}

void MemData::postInsert()
{
    const bool filtered = m_filtered && m_filter;
    const int at = m_insertAt;
    // Without a filter, visible and physical positions are the same.
    if (!filtered && !controlsDisabled())
        emit rowAboutToBeInserted(at);
    m_rows.insert(m_rows.begin() + at, Row{PackedRow(m_buffer, m_pool), RecordState::Inserted});
    m_buffer.clear();
    setState(DataSetState::Browse);
    if (!filtered) {
        if (!controlsDisabled())
            emit rowInserted(at);
        m_pos = -1;
        moveTo(at);
        return;
    }
    beginReset();
    rebuildView();
    endReset();
    // rebuildView keeps stored order, so m_view is ascending and lower_bound finds the new row's
    // visible position, or the next visible row if the filter rejects it. For example, view {0, 3,
    // 7} and an insert at 5 give {0, 3, 5, 8} and position 2; if the row is rejected, {0, 3, 8}
    // also gives 2. A result past the end is clamped by moveTo to the last row.
    const auto it = std::lower_bound(m_view.begin(), m_view.end(), at);
    m_pos = -1;
    moveTo(int(it - m_view.begin()));
}

void MemData::postEdit()
{
    const int stored = physical(m_pos);
    Row& row = m_rows[size_t(stored)];
    // Only the values set are packed again.
    for (size_t field = 0; field < m_changed.size(); ++field) {
        if (m_changed[field])
            row.values.set(int(field), m_buffer[field], m_pool);
    }
    m_buffer.clear();
    m_changed.clear();
    // An Inserted row stays Inserted after editing; only an Unchanged one becomes Modified.
    if (row.state == RecordState::Unchanged)
        row.state = RecordState::Modified;
    setState(DataSetState::Browse);
    // An edit that makes the filter reject the row takes it out of view. m_pos is kept, so moveTo
    // leaves the cursor on the row that took its place, or on the last row.
    if (m_filtered && m_filter && !accepts(stored)) {
        beginReset();
        rebuildView();
        endReset();
        moveTo(m_pos);
        return;
    }
    if (!controlsDisabled())
        emit rowChanged(m_pos);
}

bool MemData::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw MemDataError("the table is not in edit or insert mode");
    // A refusing beforePost leaves the state, buffer and m_changed untouched, so values can be
    // fixed and posted again.
    if (!runHook(m_events.beforePost))
        return false;
    if (m_state == DataSetState::Insert)
        postInsert();
    else
        postEdit();
    runHook(m_events.afterPost);
    return true;
}

void MemData::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // Nothing in m_rows was touched before post, so dropping the buffer undoes an edit and an
    // insert alike; moveTo then recomputes BOF and EOF.
    m_buffer.clear();
    m_changed.clear();
    setState(DataSetState::Browse);
    moveTo(m_pos);
}

bool MemData::deleteRecord()
{
    requireActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return true;
    }
    cancel();
    if (isEmpty() || !runHook(m_events.beforeDelete))
        return false;
    const int pos = m_pos;
    const int phys = physical(pos);
    const bool filtered = m_filtered && m_filter;
    // With a filter the view must be rebuilt, so views get a full reset. Without one the visible
    // position equals the stored one, and row signals are enough.
    if (filtered)
        beginReset();
    else if (!controlsDisabled())
        emit rowAboutToBeRemoved(pos);
    m_rows.erase(m_rows.begin() + phys);
    if (filtered) {
        rebuildView();
        endReset();
    } else if (!controlsDisabled()) {
        emit rowRemoved(pos);
    }
    // With m_pos reset, moveTo always announces the cursor, which lands on the row that followed
    // the deleted one, or on the new last row.
    m_pos = -1;
    moveTo(pos);
    runHook(m_events.afterDelete);
    return true;
}

// ---- locate, filter, sort ---------------------------------------------------------

bool MemData::valueMatches(int field, const QVariant& rowValue, const QVariant& wanted, int options) const
{
    if (wanted.isNull() || rowValue.isNull())
        return wanted.isNull() && rowValue.isNull();
    if (m_fields[field].isText()) {
        const Qt::CaseSensitivity cs = (options & LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = rowValue.toString();
        const QString key = wanted.toString();
        // A partial key matches any text that starts with it, and LocateCaseInsensitive makes both
        // forms ignore case. A null matches only a null.
        return (options & LocatePartialKey) ? text.startsWith(key, cs) : text.compare(key, cs) == 0;
    }
    return QVariant::compare(rowValue, wanted) == QPartialOrdering::Equivalent;
}

bool MemData::locate(const QStringList& fields, const QVariantList& values, int options)
{
    if (fields.size() != values.size())
        throw MemDataError("locate: as many values as fields are needed");
    if (!checkBrowseMode())
        return false;
    std::vector<int> indexes;
    QVariantList wanted;
    for (int i = 0; i < fields.size(); ++i) {
        indexes.push_back(checkedIndex(fields[i]));
        const FieldType type = m_fields[indexes.back()].type;
        // Non-text search values go through coerceValue for the field's type before comparing,
        // while texts are kept as given. An unknown field name throws from checkedIndex.
        wanted.append(m_fields[indexes.back()].isText() ? values[i] : coerceValue(type, values[i]));
    }
    const int count = recordCount();
    // Scans visible rows from the first, whatever the cursor position, and stops at the first row
    // where every field matches.
    for (int pos = 0; pos < count; ++pos) {
        const PackedRow& row = m_rows[physical(pos)].values;
        bool all = true;
        for (size_t k = 0; k < indexes.size() && all; ++k)
            all = valueMatches(indexes[k], row.value(indexes[k], m_pool), wanted[int(k)], options);
        if (all) {
            moveTo(pos);
            return true;
        }
    }
    return false;
}

bool MemData::setFilter(RowFilter filter)
{
    if (!checkBrowseMode())
        return false;
    beginReset();
    // The filter is stored whether filtering is on or off, and it takes effect only while
    // m_filtered is set.
    m_filter = std::move(filter);
    rebuildView();
    endReset();
    if (isActive())
        first();
    return true;
}

bool MemData::setFiltered(bool on)
{
    if (on == m_filtered)
        return true;
    if (!checkBrowseMode())
        return false;
    beginReset();
    m_filtered = on;
    rebuildView();
    endReset();
    if (isActive())
        first();
    return true;
}

namespace {

// Values that are not texts (texts compare by their rank in the name order).
int compareNonNull(FieldType type, const QVariant& a, const QVariant& b)
{
    // Integers compare as 64-bit numbers, Boolean puts false before true, and Blob and Picture
    // compare their bytes.
    switch (type) {
    case FieldType::Integer: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Boolean:
        return int(a.toBool()) - int(b.toBool());
    case FieldType::Blob:
    case FieldType::Picture:
        return a.toByteArray().compare(b.toByteArray());
    default:
        break;
    }
    // Any other type uses QVariant::compare, and an unordered result counts as equal, so such rows
    // keep their order under the stable sort.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    return order == QPartialOrdering::Greater ? 1 : 0;
}

} // namespace

bool MemData::sortBy(const QList<SortKey>& keys)
{
    return sortBy(keys, nameCollator());
}

bool MemData::sortBy(const QList<SortKey>& keys, const QCollator& collator)
{
    if (!checkBrowseMode())
        return false;
    struct Key {
        int field;
        bool descending;
        std::vector<int> ranks; // of each row, for a text field
    };
    std::vector<Key> order;
    for (const SortKey& key : keys) {
        Key k{checkedIndex(key.field), key.descending, {}};
        // Each text key is ranked once through nameRanks, so comparisons subtract integers instead
        // of collating strings. Ranks cover every stored row by stored position. A null text
        // enters as an empty string, but nulls are handled before ranks are read.
        if (m_fields[k.field].isText()) {
            std::vector<QString> texts;
            texts.reserve(m_rows.size());
            for (const Row& row : m_rows) {
                const QString* text = row.values.text(k.field, m_pool);
                texts.push_back(text ? *text : QString());
            }
            k.ranks = nameRanks(texts, collator);
        }
        order.push_back(std::move(k));
    }
    // r1 and r2 are stored positions in the unsorted m_rows. m_rows is not reordered until the
    // sorted indexes are final, so the ranks stay valid.
    auto less = [&](int r1, int r2) {
        for (const Key& k : order) {
            const PackedRow& v1 = m_rows[size_t(r1)].values;
            const PackedRow& v2 = m_rows[size_t(r2)].values;
            const bool null1 = v1.isNull(k.field, m_pool), null2 = v2.isNull(k.field, m_pool);
            int c = 0;
            // Nulls compare below any value, and descending reverses that too. For example, {null,
            // 3, 1} sorts ascending to null, 1, 3 and descending to 3, 1, null.
            if (null1 || null2)
                c = int(null2) == int(null1) ? 0 : (null1 ? -1 : 1);
            else if (!k.ranks.empty())
                c = k.ranks[size_t(r1)] - k.ranks[size_t(r2)];
            else
                c = compareNonNull(m_fields[k.field].type, v1.value(k.field, m_pool), v2.value(k.field, m_pool));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    };
    // Sorts all stored rows, including those the filter hides, and equal rows keep their order;
    // the view is rebuilt afterwards.
    std::vector<int> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), less);
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (int r : sorted)
        rows.push_back(std::move(m_rows[size_t(r)]));
    beginReset();
    m_rows = std::move(rows);
    rebuildView();
    endReset();
    if (isActive())
        first();
    return true;
}

// ---- views ----------------------------------------------------------------------------

void MemData::beginReset()
{
    if (!controlsDisabled())
        emit resetAboutToStart();
}

void MemData::endReset()
{
    if (!controlsDisabled())
        emit resetDone();
}

void MemData::disableControls()
{
    // Nesting is counted, so only the first disable sends resetAboutToStart and only the matching
    // last enable sends resetDone. For example, disable, disable, enable, enable send one of each,
    // and an unmatched enable is ignored.
    if (m_disabled++ == 0)
        emit resetAboutToStart();
}

void MemData::enableControls()
{
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0)
        emit resetDone();
}

} // namespace cave::memdata
