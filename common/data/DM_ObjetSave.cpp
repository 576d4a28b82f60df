// TDM_Objet::SaveMemDataToTable: the write-back of marked rows.
#include "DM_Objet.h"

#include "DataErrorSink.h"
#include "MemData.h"
#include "MemDataWriter.h"

#include <QPointer>

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <optional>

namespace cave {

// Holds one save's arguments for learnColumns, saveRow and rowStatement. notify and callback are
// references, so their sources must outlive the context. joined is copied from m_inTransaction
// when the context is built, so it records whether a transaction was already open when the save
// began.
struct TDM_Objet::SaveContext {
    QString table;
    memdata::MemData& mem;
    QString keys;
    QString counter;
    memdata::FieldType keyType;
    const SaveNotify& notify;
    const SaveCallback& callback;
    bool joined; // rows join the caller's open transaction
    // Filled by learnColumns. It lists only the table columns that the in-memory table also has,
    // with their names in lower case.
    std::vector<SaveColumn> columns;
};

namespace {

const QString kActionField = QStringLiteral("md_action_record");

// Maps a column's Qt type to the kind MemDataWriter writes. No kind means the column is
// unsupported and the save is refused. Byte arrays count as text unless their upper-case name is a
// binary BLOB column. A LongLong column with precision 2 is Decimal; with precision 0 it is
// Integer.
std::optional<sql::ValueKind> kindOfColumn(const QSqlField& field, const QSet<QString>& binaryBlobs)
{
    switch (field.metaType().id()) {
    case QMetaType::QString:
        return sql::ValueKind::Text;
    case QMetaType::QByteArray:
        if (binaryBlobs.contains(field.name().toUpper()))
            return std::nullopt;
        return sql::ValueKind::Text;
    case QMetaType::QDate:
        return sql::ValueKind::Date;
    case QMetaType::QDateTime:
        return sql::ValueKind::DateTime;
    case QMetaType::QTime:
        return sql::ValueKind::Time;
    case QMetaType::Short:
    case QMetaType::Int:
        return sql::ValueKind::Integer;
    case QMetaType::LongLong:
        return field.precision() > 0 ? sql::ValueKind::Decimal : sql::ValueKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return sql::ValueKind::Decimal;
    default:
        return std::nullopt;
    }
}

QString markOf(const memdata::MemData& mem)
{
    return mem.hasField(kActionField) ? mem.value(kActionField).toString() : QString();
}

// A row with no action field, an empty mark or "N" is unmarked. Any other value counts as marked,
// though saveRow writes only "D", "I" and "U".
bool isMarked(const memdata::MemData& mem)
{
    const QString mark = markOf(mem);
    return !mark.isEmpty() && mark != QLatin1String("N");
}

// Controls off and tag 1 for the time of the save, whatever happens.
struct SaveGuard {
    memdata::MemData& mem;
    explicit SaveGuard(memdata::MemData& m) : mem(m)
    {
        mem.disableControls();
        mem.setTag(1);
    }
    ~SaveGuard()
    {
        mem.setTag(0);
        mem.enableControls();
    }
};

} // namespace

// Runs a select that can return no rows just to read the table's column record. Outside the
// caller's transaction it opens its own transaction and commits or rolls it back. When joined, it
// leaves the caller's transaction alone.
std::optional<DataErrorReport> TDM_Objet::learnColumns(SaveContext& context)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + context.table + QStringLiteral(" WHERE 0 = 1");
    QSqlQuery query(m_db);
    if ((!context.joined && !startTransaction()) || !query.exec(sql)) {
        // If startTransaction failed, exec never ran and the query holds no error, so the
        // connection's error is used.
        const QSqlError error = query.lastError().isValid() ? query.lastError() : m_db.lastError();
        if (!context.joined)
            rollback();
        return DataErrorReport{DataErrorReport::Severity::Error, sql,
                               error.databaseText().isEmpty() ? error.text() : error.databaseText()};
    }
    const QSqlRecord record = query.record();
    query.finish();
    const QSet<QString> binary = binaryBlobColumns();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        // Columns the in-memory table lacks are skipped. They are neither written nor checked for
        // a supported type.
        if (!context.mem.hasField(field.name()))
            continue;
        const std::optional<sql::ValueKind> kind = kindOfColumn(field, binary);
        // The first unsupported column refuses the whole save, even if other columns were fine.
        if (!kind) {
            if (!context.joined)
                rollback();
            return DataErrorReport{DataErrorReport::Severity::Error, sql,
                                   QStringLiteral("Fieldtype unknown:") + field.name() +
                                       QStringLiteral(". Contact support.")};
        }
        context.columns.push_back({field.name().toLower(), *kind});
    }
    if (!context.joined)
        commit();
    return std::nullopt;
}

// "D" gives a delete and "U" an update. For an update, the writer sets run to false when nothing
// is left to set. Anything else gives an insert. A null counter key is drawn first and posted into
// the row, so that key stays used even if the insert later fails.
SqlStatement TDM_Objet::rowStatement(SaveContext& context, const MemDataWriter& writer, const QString& mark,
                                     bool counterKey, bool& run)
{
    memdata::MemData& mem = context.mem;
    if (mark == QLatin1String("D"))
        return writer.deleteStatement(mem);
    if (mark == QLatin1String("U")) {
        // Nothing left to set (only the key and audit columns): nothing to run.
        return writer.updateStatement(mem, run);
    }
    if (counterKey && mem.isNull(context.keys)) {
        const Result<int> key = NextCounterValue(context.counter);
        // The empty message tells saveRow not to report the failure a second time.
        if (!key)
            throw DataValueError(QString()); // already reported by the counter
        mem.edit();
        mem.setValue(context.keys, key.value());
        mem.post();
    }
    return writer.insertStatement(mem, counterKey);
}

// Writes one row by its own ExecSql call. A failure reports "UpdateError" and returns false, and
// the row keeps its mark. deleted tells the loop that the row is gone and the next row has taken
// its position.
bool TDM_Objet::saveRow(SaveContext& context, bool& deleted)
{
    memdata::MemData& mem = context.mem;
    deleted = false;
    const QString mark = markOf(mem);
    const MemDataWriter writer(context.table, context.columns, context.keys, context.keyType);
    // A key is drawn only when a counter name and key field name are given and the table has that
    // field.
    const bool counterKey = !context.counter.isEmpty() && !context.keys.isEmpty() && mem.hasField(context.keys);
    SqlStatement statement;
    bool run = true;
    bool ok = true;
    if (mark != QLatin1String("D") && mark != QLatin1String("I") && mark != QLatin1String("U"))
        return true;
    try {
        statement = rowStatement(context, writer, mark, counterKey, run);
    } catch (const DataValueError& e) {
        // A value that cannot be written (a decimal that is not a number).
        if (!e.message().isEmpty())
            reportDataError({DataErrorReport::Severity::Error, QString(), e.message()});
        ok = false;
    }
    // When run is false the row counts as saved, and its mark is cleared without any statement
    // being run.
    if (!ok || (run && !ExecSql(statement.text, statement.values, true))) {
        reportDataError({DataErrorReport::Severity::Warning, QString(), QStringLiteral("UpdateError")});
        return false;
    }
    if (context.notify)
        context.notify();
    if (context.callback)
        context.callback(mem, context.table, context.keys);
    if (context.joined)
        return true; // marks are cleared once the caller's transaction commits
    if (mark == QLatin1String("D")) {
        deleted = mem.deleteRecord();
    } else {
        mem.edit();
        mem.setValue(kActionField, QStringLiteral("N"));
        mem.post();
    }
    return true;
}

// Builds the statement without running it or drawing a key. An insert includes the key column
// whenever the table has it. DataError covers DataValueError, so a value that cannot be written
// becomes a failure instead of an exception.
Result<std::optional<SqlStatement>> TDM_Objet::rowStatement(const QString& table, memdata::MemData& mem,
                                                            const QString& keys, memdata::FieldType keyType)
{
    using Answer = Result<std::optional<SqlStatement>>;
    if (!mem.isActive() || (mem.isEmpty() && mem.state() != memdata::DataSetState::Insert) || !isMarked(mem))
        return Answer::success(std::nullopt);
    const SaveNotify notify;
    const SaveCallback callback;
    // notify and callback are declared first because the context keeps only references to them.
    SaveContext context{table, mem, keys.toLower(), QString(), keyType, notify, callback, m_inTransaction, {}};
    // The refusal itself (a full disk, a missing table): the caller reports it once.
    if (const std::optional<DataErrorReport> refused = learnColumns(context))
        return Answer::failure(refused->message);
    const MemDataWriter writer(context.table, context.columns, context.keys, keyType);
    const QString mark = markOf(mem);
    try {
        if (mark == QLatin1String("D"))
            return Answer::success(writer.deleteStatement(mem));
        if (mark == QLatin1String("I"))
            return Answer::success(writer.insertStatement(mem, mem.hasField(context.keys)));
        bool sets = true;
        SqlStatement update = writer.updateStatement(mem, sets);
        return Answer::success(sets ? std::optional<SqlStatement>(update) : std::nullopt);
    } catch (const DataError& e) {
        return Answer::failure(e.message());
    }
}

bool TDM_Objet::SaveMemDataToTable(const QString& table, memdata::MemData& mem, const QString& keys,
                                   const QString& counter, memdata::FieldType keyType, bool allRows,
                                   const SaveNotify& notify, const SaveCallback& callback)
{
    // An empty table name or an inactive table counts as success, with nothing written.
    if (table.isEmpty() || !mem.isActive())
        return true;
    // Keys are lowercased to match the lower-case column names that learnColumns collects.
    SaveContext context{table, mem, keys.toLower(), counter, keyType, notify, callback, m_inTransaction, {}};
    if (const std::optional<DataErrorReport> refused = learnColumns(context)) {
        reportDataError(*refused);
        return false;
    }
    // The guard is created only after the columns are learnt, so a refusal returns without
    // touching controls or the tag.
    SaveGuard guard(mem);
    bool ok = true;
    bool deleted = false;
    if (!allRows) {
        if (!mem.isEmpty() && isMarked(mem))
            ok = saveRow(context, deleted);
    } else {
        // Clearing the filter lets the pass visit rows the filter would hide.
        mem.setFiltered(false);
        // A failed row keeps its mark and the pass moves on: no row is tried
        // twice. Inside the caller's transaction the first failure ends it.
        for (int pos = 1; pos <= mem.recordCount() && (ok || !context.joined);) {
            mem.setRecNo(pos);
            deleted = false;
            if (isMarked(mem))
                ok = saveRow(context, deleted) && ok;
            if (!deleted)
                ++pos;
        }
    }
    // After a joined failure no clearing is queued, and every mark stays for the caller to retry.
    if (ok && context.joined)
        clearMarksAfterCommit(mem, allRows);
    return ok;
}

// QPointer skips the work if the table is destroyed before the commit. Without allRows, the action
// clears the row that is current when the commit runs, not when the save ran.
void TDM_Objet::clearMarksAfterCommit(memdata::MemData& mem, bool allRows)
{
    QPointer<memdata::MemData> table(&mem);
    afterCommit([table, allRows] {
        if (!table)
            return;
        SaveGuard guard(*table);
        for (int pos = allRows ? 1 : table->recNo(); pos >= 1 && pos <= table->recordCount();) {
            table->setRecNo(pos);
            const QString mark = markOf(*table);
            // A successful delete moves the next row into pos, so the loop continues without
            // advancing. If the delete fails, the row falls through and its mark is set to "N".
            if (mark == QLatin1String("D") && table->deleteRecord())
                continue;
            if (!mark.isEmpty() && mark != QLatin1String("N")) {
                table->edit();
                table->setValue(kActionField, QStringLiteral("N"));
                table->post();
            }
            if (!allRows)
                break;
            ++pos;
        }
    });
}

} // namespace cave
