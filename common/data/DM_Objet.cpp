/*
 * Wraps one named QIBASE connection to the cellar database and gives the program its statements,
 * counters, table loads and single-value queries. One flag, m_inTransaction, is shared by all of
 * them: ExecSql, LoadTable and scalarValue open and end a transaction of their own only when none
 * is open, and otherwise join the caller's. A transaction guard in m_guard blocks commit, rollback
 * and disconnect while it holds the work. While a transaction is open, counters are drawn on a
 * cloned second connection. Actions queued with afterCommit run after a successful commit and are
 * dropped by rollback. ConnectDatabase must succeed before any statement.
 */
#include "DM_Objet.h"

#include "VariantText.h"

#include "DataErrorSink.h"
#include "Globals.h"
#include "MemData.h"
#include "OrderByClause.h"
#include "SqlLiteral.h"
#include "TransactionGuard.h"

#include <QDir>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <atomic>

namespace cave {

// The destructor clears this global only when it points at the object being destroyed.
TDM_Objet* DM_Objet = nullptr;

namespace {

// Name of the extra string field that loadRows appends when mark is set.
const QString kActionField = QStringLiteral("md_action_record");
// Firebird SQLCODEs after which a counter draw is tried again: update
// conflict with a concurrent transaction, and the same new counter inserted twice.
const QStringList kRetryCodes{QStringLiteral("-913"), QStringLiteral("-803")};
// Upper bound on draws in NextCounterValue: after the 20th failed draw with a retry code, the
// failure is reported and returned.
constexpr int kCounterAttempts = 20;

QString errorText(const QSqlError& error)
{
    return sqlErrorText(error);
}

// Restores the table's tag and hooks however LoadTable ends.
struct LoadGuard {
    memdata::MemData& table;
    memdata::MemDataEvents saved;
    // The hooks are copied before being cleared, so that appending loaded rows fires none of them.
    explicit LoadGuard(memdata::MemData& t) : table(t), saved(t.events())
    {
        table.setTag(1);
        table.events() = memdata::MemDataEvents{};
    }
    ~LoadGuard()
    {
        // The destructor always sets the tag to 0, not to the value it had before the load.
        table.setTag(0);
        table.events() = saved;
    }
};

} // namespace

TDM_Objet::TDM_Objet()
{
    static std::atomic<int> serial{0};
    // The address in hex plus a process-wide serial keeps names distinct, even for an object built
    // where a destroyed one lived: for example, the third object at 0x1f40 is named
    // TDM_Objet_1f40_2.
    m_connectionName = QStringLiteral("TDM_Objet_%1_%2").arg(quintptr(this), 0, 16).arg(serial.fetch_add(1));
    // The connection is only registered here; ConnectDatabase sets its path, user and options and
    // opens it.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
}

TDM_Objet::~TDM_Objet()
{
    // DisconnectDatabase fails when a guard is held or the commit fails; the guard pointer is then
    // dropped so rollback's assertion holds, and the open work is discarded.
    if (!DisconnectDatabase()) {
        m_guard = nullptr;
        rollback();
        m_db.close();
    }
    // The handle is released before removeDatabase, so no copy held by this object still refers to
    // the connection.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    if (DM_Objet == this)
        DM_Objet = nullptr;
}

// ---- connection and transaction ------------------------------------------------

Status TDM_Objet::ConnectDatabase()
{
    // Reconnecting commits any open transaction first, and is refused while a guard is held.
    if (Status closed = DisconnectDatabase(); !closed)
        return closed;
    const Globals& g = globals();
    // A relative name would open whatever cellar the working folder holds.
    if (!QDir::isAbsolutePath(g.dataFolder))
        return Status::failure(
            QStringLiteral("No database folder is named for the database file %1.").arg(g.databaseFileName));
    m_libraryName = g.engineLibraryPath();
    m_db.setDatabaseName(g.databasePath());
    m_db.setUserName(g.databaseUser);
    m_db.setPassword(g.databasePassword);
    m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=NONE"));
    // On failure nothing is open and the driver's error text is returned.
    if (!m_db.open())
        return Status::failure(errorText(m_db.lastError()));
    return Status::success();
}

Status TDM_Objet::DisconnectDatabase()
{
    if (m_guard)
        return Status::failure(QStringLiteral("A transaction is open on this connection: it must end first."));
    // Open work is committed, not rolled back; if the commit fails it is reported, and the
    // connection and transaction flag stay as they were.
    if (m_inTransaction && !commit()) {
        const QString message = lastErrorText();
        reportSqlError(QStringLiteral("COMMIT"), message);
        return Status::failure(message);
    }
    // The counter connection is removed, so the next counterConnection clones it again from the
    // current settings.
    if (!m_counterConnectionName.isEmpty()) {
        QSqlDatabase::database(m_counterConnectionName, false).close();
        QSqlDatabase::removeDatabase(m_counterConnectionName);
        m_counterConnectionName.clear();
    }
    if (m_db.isOpen())
        m_db.close();
    m_inTransaction = false;
    // The cached set of binary columns is forgotten, so the first load after a reconnect reads the
    // catalog again.
    m_blobColumnsKnown = false;
    return Status::success();
}

bool TDM_Objet::startTransaction()
{
    // There is no nesting: a second call joins the open transaction, and the first commit ends all
    // of it.
    if (m_inTransaction)
        return true;
    m_inTransaction = m_db.transaction();
    return m_inTransaction;
}

bool TDM_Objet::commit()
{
    Q_ASSERT_X(!m_guard, "TDM_Objet::commit", "a commit while a transaction guard holds the transaction");
    if (!m_inTransaction)
        return true;
    // A failed commit keeps the flag and the queued actions; a later rollback drops them.
    if (!m_db.commit())
        return false;
    m_inTransaction = false;
    std::vector<std::function<void()>> actions;
    // The queue is emptied before it runs, so an action that calls afterCommit (now outside a
    // transaction) runs at once and does not grow the list being walked.
    actions.swap(m_afterCommit);
    for (const auto& action : actions)
        action();
    return true;
}

bool TDM_Objet::rollback()
{
    Q_ASSERT_X(!m_guard, "TDM_Objet::rollback", "a rollback while a transaction guard holds the transaction");
    // Queued actions are cleared even when no transaction is open.
    m_afterCommit.clear();
    if (!m_inTransaction)
        return true;
    // The driver's answer is ignored: the flag is cleared and true is returned either way.
    m_db.rollback();
    m_inTransaction = false;
    return true;
}

void TDM_Objet::afterCommit(std::function<void()> action)
{
    // Queued while a transaction is open; otherwise run before afterCommit returns.
    if (m_inTransaction)
        m_afterCommit.push_back(std::move(action));
    else
        action();
}

QString TDM_Objet::lastErrorText() const
{
    return errorText(m_db.lastError());
}

Status TDM_Objet::execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    if (execStatement(query, sql, values))
        return Status::success();
    // The query's error is preferred, and the connection's is used when the query holds none;
    // execute neither opens a transaction nor reports.
    const QSqlError error = query.lastError().isValid() ? query.lastError() : m_db.lastError();
    return Status::failure(errorText(error));
}

// ---- statements ---------------------------------------------------------------------

bool TDM_Objet::execStatement(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    // Without values the text runs unprepared; with values each one is bound positionally, in list
    // order.
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant& v : values)
        query.addBindValue(v);
    return query.exec();
}

void TDM_Objet::reportSqlError(const QString& sql, const QString& message)
{
    reportDataError({DataErrorReport::Severity::Error, sql, message});
}

bool TDM_Objet::ExecSql(const QString& sql, bool own)
{
    return ExecSql(sql, {}, own);
}

bool TDM_Objet::ExecSql(const QString& sql, const QVariantList& values, bool own)
{
    // A blank statement returns false without any report.
    if (sql.trimmed().isEmpty())
        return false;
    // Inside the caller's open transaction the statement joins it: its
    // commit and rollback stay the caller's.
    const bool ownTransaction = own && !m_inTransaction;
    QSqlQuery query(m_db);
    bool ok = (!ownTransaction || startTransaction()) && execStatement(query, sql, values);
    // A successful run gives the text of an empty QSqlError.
    QString message =
        errorText(ok ? QSqlError() : (query.lastError().isValid() ? query.lastError() : m_db.lastError()));
    query.finish();
    // A failed commit turns a successful statement into a failure with the connection's error.
    if (ok && ownTransaction && !commit()) {
        ok = false;
        message = errorText(m_db.lastError());
    }
    if (ok)
        return true;
    // Own work is rolled back and a guard's work is marked failed; a plain joined transaction is
    // left for its caller to end, and the failure is only reported.
    if (ownTransaction)
        rollback();
    else if (own && m_guard)
        m_guard->fail(message); // it joined the guard's work: that work may not commit
    reportSqlError(sql, message);
    return false;
}

// ---- counters --------------------------------------------------------------------------

Result<QSqlDatabase> TDM_Objet::counterConnection()
{
    if (m_counterConnectionName.isEmpty()) {
        // Built once from the main connection's name; the clone takes m_db's driver, database,
        // user, password and options as they are at that moment.
        m_counterConnectionName = m_connectionName + QStringLiteral("_counter");
        QSqlDatabase::cloneDatabase(m_db, m_counterConnectionName);
    }
    QSqlDatabase db = QSqlDatabase::database(m_counterConnectionName, false);
    // Opened lazily, it stays open until DisconnectDatabase.
    if (!db.isOpen() && !db.open())
        return Result<QSqlDatabase>::failure(errorText(db.lastError()));
    return Result<QSqlDatabase>::success(db);
}

Result<int> TDM_Objet::drawCounter(QSqlDatabase& db, const QString& name, CounterFailure& failure)
{
    // One statement both increments and returns the value; a NULL value counts as 0, so it becomes
    // 1.
    const QString update = QStringLiteral(
        "UPDATE P_COMPTEUR SET CPT_VALEUR = COALESCE(CPT_VALEUR, 0) + 1 WHERE CPT_NOM = ? RETURNING CPT_VALEUR");
    const QString insert = QStringLiteral("INSERT INTO P_COMPTEUR VALUES(?, 1)");
    QSqlQuery query(db);
    failure.statement = update;
    // Each draw has its own transaction; failure.statement records which statement the report
    // should name.
    bool ok = db.transaction() && execStatement(query, update, {name});
    int key = 0;
    if (ok && query.next() && !query.isNull(0)) {
        key = query.value(0).toInt();
    } else if (ok) {
        // The engine answers one row of NULLs when no row was updated.
        failure.statement = insert;
        ok = execStatement(query, insert, {name});
        key = 1;
    }
    QSqlError error = query.lastError();
    query.finish();
    if (ok && db.commit())
        return Result<int>::success(key);
    // When the statements succeeded but the commit failed, or the query holds no error, the
    // connection's error is used.
    if (ok || !error.isValid())
        error = db.lastError();
    // Rolled back each time, so the next attempt starts clean.
    db.rollback();
    // This native code is what NextCounterValue compares against kRetryCodes.
    failure.code = error.nativeErrorCode();
    return Result<int>::failure(errorText(error));
}

Result<int> TDM_Objet::NextCounterValue(const QString& name)
{
    QSqlDatabase db = m_db;
    // Inside a caller's transaction the draw goes to the second connection, so it commits now and
    // a rollback by the caller does not return the value.
    if (m_inTransaction) {
        const Result<QSqlDatabase> second = counterConnection();
        if (!second) {
            reportSqlError(QString(), second.error());
            return Result<int>::failure(second.error());
        }
        db = second.value();
    }
    CounterFailure failure;
    // If, say, three draws fail with -913 and the fourth succeeds, the value is returned and
    // nothing is reported; any other code fails at once.
    for (int attempt = 1;; ++attempt) {
        Result<int> result = drawCounter(db, name, failure);
        if (result)
            return result;
        if (!kRetryCodes.contains(failure.code) || attempt == kCounterAttempts) {
            reportSqlError(failure.statement, result.error());
            return result;
        }
    }
}

// ---- loading ----------------------------------------------------------------------------

QString TDM_Objet::loadStatement(const QString& source, const QString& order, const QString& where)
{
    QStringList lines;
    // A source containing "select " in any case is used as it stands; a bare table name such as
    // VINS with where VIN_IDX = 1 gives "SELECT * FROM VINS\nWHERE VIN_IDX = 1".
    lines << (source.toLower().contains(QLatin1String("select ")) ? source : QStringLiteral("SELECT * FROM ") + source);
    if (!where.isEmpty())
        lines << QStringLiteral("WHERE ") + where;
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + order;
    return lines.join(QLatin1Char('\n'));
}

QSet<QString> TDM_Objet::binaryBlobColumns()
{
    // The set is cached only after a successful read; a failed catalog query returns an empty set
    // and is tried again next call.
    if (m_blobColumnsKnown)
        return m_binaryBlobColumns;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    m_binaryBlobColumns.clear();
    const bool ok = query.exec(QStringLiteral("SELECT DISTINCT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                                              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                              "WHERE F.RDB$FIELD_TYPE = 261 AND F.RDB$FIELD_SUB_TYPE <> 1"));
    while (ok && query.next())
        m_binaryBlobColumns.insert(query.value(0).toString().toUpper());
    m_blobColumnsKnown = ok;
    return m_binaryBlobColumns;
}

void TDM_Objet::loadRows(QSqlQuery& query, memdata::MemData& table, bool mark)
{
    const QSqlRecord record = query.record();
    table.createFieldsFromRecord(record);
    const QSet<QString> binary = binaryBlobColumns();
    const int columns = record.count();
    std::vector<bool> memo(columns, false);
    for (int i = 0; i < columns; ++i) {
        memdata::MemField& f = table.field(i);
        // Memo columns named by the catalog query become Blob, so their values are stored as read
        // rather than passed through textOf.
        if (f.type == memdata::FieldType::Memo && binary.contains(f.name.toUpper()))
            f.type = memdata::FieldType::Blob;
        memo[i] = f.type == memdata::FieldType::Memo;
    }
    if (mark) {
        // The action field comes after every query column, so indexes below columns match the
        // query and its own slot stays null.
        memdata::MemField action(kActionField, memdata::FieldType::String, memdata::kDefaultStringSize);
        action.displayLabel = QStringLiteral("Action");
        action.displayWidth = 1;
        table.addField(action);
    }
    const int width = table.fieldCount();
    // If the filter field is not among the columns, the filter drops every row.
    const int filtered = m_rowFilter ? record.indexOf(m_rowFilterField) : -1;
    // The table keeps each short text that repeats once.
    int rows = 0;
    while (query.next()) {
        // The count includes rows the filter drops, so progress is reported at 256, 512 and so on
        // fetched rows.
        if (m_rowProgress && ++rows % 256 == 0)
            m_rowProgress(rows);
        if (m_rowFilter && (filtered < 0 || !m_rowFilter(query.value(filtered))))
            continue;
        std::vector<QVariant> values(width);
        for (int i = 0; i < columns; ++i) {
            // NULL columns keep an invalid QVariant.
            if (query.isNull(i))
                continue;
            values[i] = memo[i] ? QVariant(textOf(query.value(i))) : query.value(i);
        }
        table.appendLoaded(std::move(values));
    }
    // The engine may refuse a row part-way through the fetch: the rows read
    // so far are not the answer.
    if (query.lastError().isValid()) {
        const QString message = errorText(query.lastError());
        table.createFieldsFromRecord(record);
        throw DataError(message);
    }
}

void TDM_Objet::LoadTable(const QString& source, memdata::MemData& table, bool mark, const QString& order,
                          const QString& where, const QVariantList& values)
{
    LoadGuard guard(table);
    table.close();
    const QString sql = loadStatement(source, order, where);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Reads join an open transaction; otherwise they run in a transaction of their own.
    const bool ownTransaction = !m_inTransaction;
    if (ownTransaction)
        startTransaction();
    if (!execStatement(query, sql, values)) {
        const QString message = errorText(query.lastError());
        query.finish();
        // A statement that fails to run commits the load's own transaction before throwing.
        if (ownTransaction)
            commit();
        throw DataError(message);
    }
    try {
        loadRows(query, table, mark);
    } catch (...) {
        query.finish();
        if (ownTransaction)
            rollback();
        throw;
    }
    query.finish();
    if (ownTransaction)
        commit();
    // The table is opened only after the whole fetch and the commit.
    table.open();
    // Names in the program language's order, not the engine's byte order.
    orderNamesAsStated(table, sql);
    table.first();
}

// ---- scalar queries ------------------------------------------------------------------------

Result<QVariant> TDM_Objet::scalarValue(const QString& sql, const QVariantList& values)
{
    // A blank statement succeeds with a null value, which ScalarInt turns into 0.
    if (sql.trimmed().isEmpty())
        return Result<QVariant>::success(QVariant());
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const bool ownTransaction = !m_inTransaction;
    bool ok = (!ownTransaction || startTransaction()) && execStatement(query, sql, values);
    QVariant value;
    // Only the first column of the first row counts; no row or NULL leaves an invalid value, which
    // gives 0 for ScalarInt and ScalarFloat.
    if (ok && query.next() && !query.isNull(0))
        value = query.value(0);
    // The engine may refuse only when the row is fetched (an overflow in a sum).
    if (ok && query.lastError().isValid())
        ok = false;
    const QSqlError error = query.lastError().isValid() ? query.lastError() : m_db.lastError();
    query.finish();
    // A joined transaction is neither committed nor rolled back here, not even on failure.
    if (!ownTransaction && ok)
        return Result<QVariant>::success(value);
    if (ownTransaction && ok && commit())
        return Result<QVariant>::success(value);
    if (ownTransaction)
        rollback();
    return Result<QVariant>::failure(errorText(error));
}

Result<int> TDM_Objet::ScalarInt(const QString& sql)
{
    const Result<QVariant> r = scalarValue(sql);
    // A value that does not convert to a number also gives 0.
    return r ? Result<int>::success(r.value().toInt()) : Result<int>::failure(r.error());
}

Result<QString> TDM_Objet::ScalarString(const QString& sql)
{
    const Result<QVariant> r = scalarValue(sql);
    if (!r)
        return Result<QString>::failure(r.error());
    return Result<QString>::success(sql::textValue(r.value()));
}

Result<double> TDM_Objet::ScalarFloat(const QString& sql)
{
    const Result<QVariant> r = scalarValue(sql);
    return r ? Result<double>::success(r.value().toDouble()) : Result<double>::failure(r.error());
}

void SplitDelimited(QChar delimiter, const QString& text, QStringList& list)
{
    // Empty text gives an empty list rather than one empty item; "a,,b" split on ',' gives three
    // items.
    list.clear();
    if (!text.isEmpty())
        list = text.split(delimiter);
}

} // namespace cave
