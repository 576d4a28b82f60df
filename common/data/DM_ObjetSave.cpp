// TDM_Objet::SaveMemDataToTable: the write-back of marked rows.
#include "DM_Objet.h"

#include "Language.h"
#include "MemData.h"
#include "MemDataWriter.h"
#include "MessageBox.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <optional>

namespace cave {

struct TDM_Objet::SaveContext {
    QString table;
    memdata::MemData& mem;
    QString keys;
    QString counter;
    memdata::FieldType keyType;
    const SaveNotify& notify;
    const SaveCallback& callback;
    std::vector<SaveColumn> columns;
};

namespace {

const QString kActionField = QStringLiteral("md_action_record");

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

bool TDM_Objet::learnColumns(SaveContext& context)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + context.table + QStringLiteral(" WHERE 0 = 1");
    QSqlQuery query(m_db);
    if (!startTransaction() || !query.exec(sql)) {
        const QSqlError error = query.lastError().isValid() ? query.lastError() : m_db.lastError();
        rollback();
        reportSqlError(sql, error.databaseText().isEmpty() ? error.text() : error.databaseText());
        return false;
    }
    const QSqlRecord record = query.record();
    query.finish();
    const QSet<QString> binary = binaryBlobColumns();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        if (!context.mem.hasField(field.name()))
            continue;
        const std::optional<sql::ValueKind> kind = kindOfColumn(field, binary);
        if (!kind) {
            rollback();
            ShowLangMessage(ui::mb::IconError,
                            QStringLiteral("Fieldtype unknown:") + field.name() + QStringLiteral(". Contact support."));
            return false;
        }
        context.columns.push_back({field.name().toLower(), *kind});
    }
    commit();
    return true;
}

bool TDM_Objet::saveRow(SaveContext& context, bool& deleted)
{
    memdata::MemData& mem = context.mem;
    deleted = false;
    commit();
    const QString mark = markOf(mem);
    const MemDataWriter writer(context.table, context.columns, context.keys, context.keyType);
    const bool counterKey = !context.counter.isEmpty() && !context.keys.isEmpty() && mem.hasField(context.keys);
    SqlStatement statement;
    bool run = true;
    bool ok = true;
    if (mark == QLatin1String("D")) {
        statement = writer.deleteStatement(mem);
    } else if (mark == QLatin1String("I")) {
        if (counterKey && mem.isNull(context.keys)) {
            const DataResult<int> key = NextCounterValue(context.counter);
            ok = key.ok();
            if (ok) {
                mem.edit();
                mem.setValue(context.keys, key.value());
                mem.post();
            }
        }
        statement = writer.insertStatement(mem, counterKey);
    } else if (mark == QLatin1String("U")) {
        // Nothing left to set (only the key and audit columns): nothing to run.
        statement = writer.updateStatement(mem, run);
    } else {
        return true;
    }
    if (!ok || (run && !ExecSql(statement.text, statement.values, true))) {
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("Erreur lors de la mise à jour !!!"));
        return false;
    }
    if (context.notify)
        context.notify();
    if (context.callback)
        context.callback(mem, context.table, context.keys);
    if (mark == QLatin1String("D")) {
        deleted = mem.deleteRecord();
    } else {
        mem.edit();
        mem.setValue(kActionField, QStringLiteral("N"));
        mem.post();
    }
    return true;
}

DataResult<std::optional<SqlStatement>> TDM_Objet::rowStatement(const QString& table, memdata::MemData& mem,
                                                                const QString& keys, memdata::FieldType keyType)
{
    using Answer = DataResult<std::optional<SqlStatement>>;
    if (!mem.isActive() || (mem.isEmpty() && mem.state() != memdata::DataSetState::Insert) || !isMarked(mem))
        return Answer::success(std::nullopt);
    const SaveNotify notify;
    const SaveCallback callback;
    SaveContext context{table, mem, keys.toLower(), QString(), keyType, notify, callback, {}};
    if (!learnColumns(context))
        return Answer::failure(QStringLiteral("Fieldtype unknown: ") + table);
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
    if (table.isEmpty() || !mem.isActive())
        return true;
    SaveContext context{table, mem, keys.toLower(), counter, keyType, notify, callback, {}};
    if (!learnColumns(context))
        return false;
    SaveGuard guard(mem);
    bool ok = true;
    bool deleted = false;
    if (!allRows) {
        if (!mem.isEmpty() && isMarked(mem))
            ok = saveRow(context, deleted);
        return ok;
    }
    mem.setFiltered(false);
    // A failed row keeps its mark and the pass moves on: no row is tried twice.
    for (int pos = 1; pos <= mem.recordCount();) {
        mem.setRecNo(pos);
        deleted = false;
        if (isMarked(mem))
            ok = saveRow(context, deleted) && ok;
        if (!deleted)
            ++pos;
    }
    return ok;
}

} // namespace cave
