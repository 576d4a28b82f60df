// The data module of a module (the program or one plug-in): one connection
// to the embedded database file, one transaction, statements, named counters
// for new keys, tables loaded into in-memory tables and marked rows written back.
#pragma once

#include "DataError.h"
#include "DataErrorSink.h"
#include "MemField.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace cave::memdata {
class MemData;
}

namespace cave {

class MemDataWriter;
class TransactionGuard;
struct SqlStatement;

class TDM_Objet {
  public:
    using SaveNotify = std::function<void()>;
    using SaveCallback = std::function<void(memdata::MemData&, const QString& table, const QString& keys)>;

    TDM_Objet();
    ~TDM_Objet();
    TDM_Objet(const TDM_Objet&) = delete;
    TDM_Objet& operator=(const TDM_Objet&) = delete;

    // Connects to globals().databasePath() with the account of the globals;
    // a failure carries the engine's reason. A data folder that is not a full
    // path (a plug-in block without "_DATABASE") is refused.
    Status ConnectDatabase();
    // Commits pending work, then disconnects. A failed commit is reported,
    // leaves the connection and its transaction as they are, and is the answer.
    // While a TransactionGuard is open nothing is committed: the disconnect is
    // refused and the guard's work stays its own.
    Status DisconnectDatabase();
    bool connected() const { return m_db.isOpen(); }
    QString databaseName() const { return m_db.databaseName(); }
    // The engine library path as the parameter block names it (not loaded).
    QString libraryName() const { return m_libraryName; }
    QString connectionName() const { return m_connectionName; }
    QSqlDatabase database() const { return m_db; }
    // A statement object on this connection.
    QSqlQuery query() const { return QSqlQuery(m_db); }

    // The module's one transaction. It is started and ended only by a
    // TransactionGuard (and, for a single statement of its own, by the module).
    bool inTransaction() const { return m_inTransaction; }
    // Whether a TransactionGuard holds the transaction.
    bool guarded() const { return m_guard != nullptr; }
    // Runs once the current transaction commits (at once when none is open);
    // dropped by a rollback.
    void afterCommit(std::function<void()> action);
    // The connection's last engine message.
    QString lastErrorText() const;

    // Runs one statement in the current transaction (none is started or
    // committed); reports nothing: the failure carries the engine's text.
    Status execute(const QString& sql, const QVariantList& values = {});

    // Runs one statement; with `own`, in a transaction of its own. A failure
    // rolls back, puts the statement on the clipboard, shows the engine's
    // message (error style) and answers false.
    bool ExecSql(const QString& sql, bool own = true);
    bool ExecSql(const QString& sql, const QVariantList& values, bool own = true);

    // The next key of a named counter, stored before it is handed out; the
    // first key of a new counter is 1. The key is drawn and committed in a
    // transaction of its own, never the caller's: while the caller holds open
    // work it is drawn on a second connection, so that work stays uncommitted.
    // A failure is reported like ExecSql's.
    Result<int> NextCounterValue(const QString& name);

    // Loads a table, view or select statement into `table`, with the action
    // field "md_action_record" when `mark` is set; `values` are bound to the
    // "?" of `where`. Rows come in the statement's order, names in the
    // program language's order (OrderByClause.h). Raises DataError on failure.
    void LoadTable(const QString& source, memdata::MemData& table, bool mark = false, const QString& order = QString(),
                   const QString& where = QString(), const QVariantList& values = {});
    static QString loadStatement(const QString& source, const QString& order, const QString& where);
    // Told the rows copied so far while LoadTable copies (every few hundred
    // rows); it may throw to stop the load, which then ends like a failure.
    void setRowProgress(std::function<void(int rows)> hook) { m_rowProgress = std::move(hook); }
    // While set, LoadTable keeps only the rows whose `field` passes `keep`
    // (none when the statement has no such field); rows left out count as read.
    void setRowFilter(const QString& field, std::function<bool(const QVariant&)> keep)
    {
        m_rowFilterField = field;
        m_rowFilter = std::move(keep);
    }

    // First column of the first row; NULL and an empty statement give 0 or
    // "", a failed query a failure.
    Result<QVariant> scalarValue(const QString& sql, const QVariantList& values = {});
    Result<int> ScalarInt(const QString& sql);
    Result<QString> ScalarString(const QString& sql);
    Result<double> ScalarFloat(const QString& sql);
    Result<int> ScalarIntSQL(const QString& sql) { return ScalarInt(sql); }

    // Writes the marked rows ("I", "U", "D") of `mem` to `table`; false when a
    // column type is not supported or a row failed (that row keeps its mark).
    // With no transaction open each row is written in its own; inside the
    // caller's transaction (a TransactionGuard) the rows join it, the first
    // failure stops the save, and the marks are cleared only once it commits.
    bool SaveMemDataToTable(const QString& table, memdata::MemData& mem, const QString& keys,
                            const QString& counter = QString(),
                            memdata::FieldType keyType = memdata::FieldType::Integer, bool allRows = true,
                            const SaveNotify& notify = {}, const SaveCallback& callback = {});

    // The statement that would write the current row of `mem` to `table` by
    // its mark ("I", "U" or "D"), without running it or drawing a key; none
    // for a row with no mark to write. Lets a caller run several rows in one
    // transaction of its own.
    Result<std::optional<SqlStatement>> rowStatement(const QString& table, memdata::MemData& mem, const QString& keys,
                                                     memdata::FieldType keyType = memdata::FieldType::Integer);

    // Names (upper case) of the binary BLOB columns of the database.
    QSet<QString> binaryBlobColumns();

  private:
    friend class TransactionGuard;
    struct SaveContext;

    bool startTransaction();
    // The debug build stops on a commit or rollback while a guard holds the
    // transaction: only that guard may end it (it lets go first).
    bool commit();
    bool rollback();
    struct CounterFailure {
        QString statement;
        QString code;
    };

    bool execStatement(QSqlQuery& query, const QString& sql, const QVariantList& values);
    void reportSqlError(const QString& sql, const QString& message);
    Result<int> drawCounter(QSqlDatabase& db, const QString& name, CounterFailure& failure);
    Result<QSqlDatabase> counterConnection();
    void clearMarksAfterCommit(memdata::MemData& mem, bool allRows);
    void loadRows(QSqlQuery& query, memdata::MemData& table, bool mark);
    // The refusal, unreported, when the columns cannot be learnt.
    std::optional<DataErrorReport> learnColumns(SaveContext& context);
    bool saveRow(SaveContext& context, bool& deleted);
    SqlStatement rowStatement(SaveContext& context, const MemDataWriter& writer, const QString& mark, bool counterKey,
                              bool& run);

    QString m_connectionName;
    QString m_libraryName;
    QSqlDatabase m_db;
    QString m_counterConnectionName;
    bool m_inTransaction = false;
    TransactionGuard* m_guard = nullptr;
    std::vector<std::function<void()>> m_afterCommit;
    std::function<void(int)> m_rowProgress;
    QString m_rowFilterField;
    std::function<bool(const QVariant&)> m_rowFilter;
    bool m_blobColumnsKnown = false;
    QSet<QString> m_binaryBlobColumns;
};

// The module's instance; set by whoever creates it.
extern TDM_Objet* DM_Objet;

// Clears `list` and fills it with the parts of `text` between delimiters.
void SplitDelimited(QChar delimiter, const QString& text, QStringList& list);

} // namespace cave
