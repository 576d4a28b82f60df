/*
 * Brings a user database to the model database's schema when their DBVERSION values differ,
 * keeping every change additive. run reads both schemas, then adds domains, tables, missing
 * fields, NOT NULL constraints, primary keys and indices. It then replaces the routines, rewrites
 * non-UTF-8 text and refreshes the default rows. Each statement goes through exec, which records a
 * failure in m_report and carries on. The version is raised only when no step failed, so a partial
 * upgrade runs again the next time.
 */
#include "SchemaUpgrader.h"

#include "DataError.h"

#include "ReferenceRows.h"
#include "RoutineReplacer.h"
#include "SchemaReader.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace cave::upgrade {

namespace {

// First column of the first row, trimmed; empty on error, no row or NULL.
QString firstValue(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    // Forward-only is enough, because only the first row is read.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return QString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    // A failed execute, no row, or NULL all give an empty string, which callers treat as an
    // unknown value.
    return q.exec() && q.next() ? q.value(0).toString().trimmed() : QString();
}

// Model fields first, in model order, then the fields only the user has.
QStringList wantedOrder(const Table& model, const QStringList& userOrder)
{
    // Example: model fields A, B, C and user order C, X, A give A, C, X. B is left out because the
    // user table lacks it.
    QStringList order;
    for (const Field& f : model.fields) {
        if (userOrder.contains(f.name))
            order << f.name;
    }
    for (const QString& name : userOrder) {
        if (!order.contains(name))
            order << name;
    }
    return order;
}

} // namespace

SchemaUpgrader::SchemaUpgrader(QSqlDatabase model, QSqlDatabase user)
    : m_model(std::move(model)), m_user(std::move(user))
{
}

bool SchemaUpgrader::isNeeded()
{
    // Both versions are stored in the report, so callers see them even when no upgrade runs.
    m_report.userVersion = userVersion();
    m_report.modelVersion = modelVersion();
    // An empty user version always requires an upgrade. This covers a missing DBVERSION column or
    // an empty P_PARAM table.
    return m_report.userVersion.isEmpty() || m_report.userVersion != m_report.modelVersion;
}

UpgradeReport SchemaUpgrader::run()
{
    if (!isNeeded())
        return m_report;
    m_report.ran = true;
    // If either schema fails to read, nothing is changed and the report records one failure.
    if (!SchemaReader(m_model).read(m_modelSchema) || !SchemaReader(m_user).read(m_userSchema)) {
        m_report.failedStatements << QStringLiteral("reading the schemas");
        return m_report;
    }
    // Domains come first, since a field's type text can name a domain. Keys and indices come after
    // the tables whose columns they use.
    addDomains();
    upgradeTables();
    addKeysAndIndices();
    replaceRoutines();
    repairTextBytes();
    if (!replaceReferenceRows(m_model, m_user, QStringLiteral("L_CONCOURS"), QStringLiteral("CON_DEFAUT")))
        m_report.failedStatements << QStringLiteral("default rows of L_CONCOURS");
    // The && short-circuit means the version is not raised after any failure, and complete stays
    // false.
    m_report.complete = m_report.failedStatements.isEmpty() && raiseVersion(m_report.modelVersion);
    return m_report;
}

QString SchemaUpgrader::userVersion()
{
    // Checks that the column exists first, so a database without DBVERSION yields an empty string
    // instead of a failed select.
    const QString nb = firstValue(m_user,
                                  QStringLiteral("select count(RDB$RELATION_NAME) AS NB from rdb$RELATION_FIELDS "
                                                 "where RDB$VIEW_CONTEXT is null and RDB$SYSTEM_FLAG = 0 and "
                                                 "RDB$RELATION_NAME = ? and RDB$FIELD_NAME = ?"),
                                  {QStringLiteral("P_PARAM"), QStringLiteral("DBVERSION")});
    return nb == QLatin1String("1") ? firstValue(m_user, QStringLiteral("SELECT DBVERSION FROM P_PARAM")) : QString();
}

QString SchemaUpgrader::modelVersion()
{
    return firstValue(m_model, QStringLiteral("select DBVERSION FROM P_PARAM"));
}

bool SchemaUpgrader::exec(const QString& statement)
{
    // Each statement runs and commits on its own. A failure is recorded with the engine's reason
    // and does not stop the later steps.
    const Status done = ExecDDL(m_user, statement);
    if (!done)
        m_report.failedStatements << failureRecord(statement, done.error());
    return done.ok();
}

void SchemaUpgrader::addDomains()
{
    for (const Domain& d : m_modelSchema.domains) {
        if (!m_userSchema.domain(d.name))
            exec(d.creationSql());
    }
}

void SchemaUpgrader::upgradeTables()
{
    for (const Table& t : m_modelSchema.tables) {
        // Existing tables are upgraded field by field, and missing tables are created whole.
        if (const Table* user = m_userSchema.table(t.name))
            upgradeTable(t, *user);
        else
            exec(t.creationSql());
    }
}

void SchemaUpgrader::upgradeTable(const Table& model, const Table& user)
{
    // Starts from the user's current field order, which alignFieldOrder compares with the wanted
    // order.
    QStringList order;
    for (const Field& f : user.fields)
        order << f.name;
    for (const Field& f : model.fields) {
        const Field* existing = user.field(f.name);
        if (!existing) {
            if (addField(model, f))
                order << f.name; // ADD puts it last
        } else if (f.notNull && !existing->notNull) {
            // Adds NOT NULL to a field that already exists. Existing NULLs are not filled with the
            // default here.
            setNotNull(model.name, f, false);
        }
        // A field of another type is left as it is.
    }
    alignFieldOrder(model, order);
}

// Added nullable first: existing rows get the default, then NOT NULL.
bool SchemaUpgrader::addField(const Table& table, const Field& field)
{
    // The field is added without NOT NULL, because a NOT NULL column added to a table with rows
    // would be refused.
    const QString add = QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                            .arg(quoteIdentifier(table.name), quoteIdentifier(field.name), field.nullableDefinition());
    if (!exec(add))
        return false;
    if (field.notNull)
        setNotNull(table.name, field, true);
    return true;
}

// Only when no row holds NULL; otherwise the column stays nullable.
void SchemaUpgrader::setNotNull(const QString& table, const Field& field, bool fillDefault)
{
    const QString t = quoteIdentifier(table);
    const QString f = quoteIdentifier(field.name);
    // Strips the 8-character "DEFAULT " prefix, so "DEFAULT 0" sets NULLs to 0. Other default
    // forms fill nothing.
    if (fillDefault && field.defaultSource.startsWith(QLatin1String("DEFAULT "), Qt::CaseInsensitive))
        exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(t, f, field.defaultSource.mid(8)));
    // Anything other than "0", including an empty string from a failed count, leaves the column
    // nullable.
    const QString nulls = firstValue(m_user, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(t, f));
    if (nulls == QLatin1String("0"))
        exec(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(t, f));
}

// Tables filled without a column list rely on the model's column order.
void SchemaUpgrader::alignFieldOrder(const Table& model, const QStringList& current)
{
    // Equal orders mean no statements run. Otherwise every field gets a POSITION, numbered from 1.
    const QStringList wanted = wantedOrder(model, current);
    if (wanted == current)
        return;
    for (int i = 0; i < wanted.size(); ++i) {
        exec(QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3")
                 .arg(quoteIdentifier(model.name), quoteIdentifier(wanted[i]), QString::number(i + 1)));
    }
}

void SchemaUpgrader::addKeysAndIndices()
{
    for (const PrimaryKey& pk : m_modelSchema.primaryKeys) {
        // Matches keys by both table and constraint name, so a user key under a different name
        // does not block adding the model's key.
        if (!m_userSchema.hasPrimaryKey(pk.table, pk.name))
            exec(pk.creationSql());
    }
    for (const Index& index : m_modelSchema.indices) {
        if (!m_userSchema.index(index.name))
            exec(index.creationSql());
    }
}

void SchemaUpgrader::replaceRoutines()
{
    // Appends whatever failure records the routine replacer returns.
    m_report.failedStatements << RoutineReplacer(m_user, m_modelSchema, m_userSchema).run();
}

// Text columns of CHARACTER SET NONE hold UTF-8; a value that is not UTF-8
// was written by another program (a Windows-1252 script, a cellar brought
// from elsewhere) and is rewritten as UTF-8, read as Windows-1252. A value
// that no longer fits its column, or holds bytes Windows-1252 leaves
// undefined, is left as it is: searches fold it all the same.
void SchemaUpgrader::repairTextBytes()
{
    struct TextColumn {
        QString table;
        QString column;
        int bytes;
    };
    QList<TextColumn> found;
    QSqlQuery columns(m_user);
    columns.setForwardOnly(true);
    // The names come back padded from the catalogue. They are trimmed and quoted before they are
    // put into the block.
    bool read = columns.exec(QStringLiteral(
        "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL "
        "AND F.RDB$FIELD_TYPE = 37 AND COALESCE(F.RDB$CHARACTER_SET_ID, 0) = 0 "
        "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    while (read && columns.next()) {
        found.append({quoteIdentifier(columns.value(0).toString().trimmed()),
                      quoteIdentifier(columns.value(1).toString().trimmed()), columns.value(2).toInt()});
    }
    // A row error during next() is caught here and counted as a failed read, like a failed
    // execute.
    read = read && !columns.lastError().isValid();
    const QString reason = columns.lastError().text();
    // Releases the catalogue query before the per-column transactions start on the same
    // connection.
    columns.finish();
    if (!read) {
        m_report.failedStatements << failureRecord(QStringLiteral("reading the text columns"), reason);
        return;
    }
    for (const TextColumn& c : std::as_const(found)) {
        // %1 is the table, %2 the column and %3 its byte length. A value that casts to UTF-8 is
        // left alone. Otherwise it is re-read as WIN1252, and updated only if the result has no
        // NUL character. Errors from that update are swallowed by the inner WHEN ANY.
        const QString block = QStringLiteral("EXECUTE BLOCK AS\n"
                                             "DECLARE K CHAR(8) CHARACTER SET OCTETS;\n"
                                             "DECLARE V VARCHAR(%3) CHARACTER SET NONE;\n"
                                             "DECLARE U VARCHAR(%3) CHARACTER SET UTF8;\n"
                                             "BEGIN\n"
                                             "  FOR SELECT RDB$DB_KEY, %2 FROM %1 WHERE %2 IS NOT NULL INTO :K, :V DO\n"
                                             "  BEGIN\n"
                                             "    U = CAST(V AS VARCHAR(%3) CHARACTER SET UTF8);\n"
                                             "    WHEN ANY DO\n"
                                             "    BEGIN\n"
                                             "      U = CAST(CAST(V AS VARCHAR(%3) CHARACTER SET WIN1252)\n"
                                             "        AS VARCHAR(%3) CHARACTER SET UTF8);\n"
                                             "      IF (POSITION(ASCII_CHAR(0) IN U) = 0) THEN\n"
                                             "        UPDATE %1 SET %2 = :U WHERE RDB$DB_KEY = :K;\n"
                                             "      WHEN ANY DO\n"
                                             "        V = NULL;\n"
                                             "    END\n"
                                             "  END\n"
                                             "END")
                                  .arg(c.table, c.column)
                                  .arg(c.bytes);
        // Each column gets its own transaction, so a failure affects only that column and the loop
        // goes on.
        if (!m_user.transaction()) {
            m_report.failedStatements << failureRecord(block, m_user.lastError().text());
            continue;
        }
        QSqlQuery q(m_user);
        if (q.exec(block) && m_user.commit())
            continue;
        // Uses the query's error if there is one, otherwise the error from the failed commit.
        const QString error = q.lastError().isValid() ? q.lastError().text() : m_user.lastError().text();
        q.finish();
        m_user.rollback();
        m_report.failedStatements << failureRecord(block, error);
    }
}

bool SchemaUpgrader::raiseVersion(const QString& version)
{
    if (!m_user.transaction()) {
        m_report.failedStatements << failureRecord(QStringLiteral("raising DBVERSION"),
                                                   sqlErrorText(m_user.lastError()));
        return false;
    }
    bool ok = false;
    QString reason;
    {
        QSqlQuery q(m_user);
        // Updates the single row when P_PARAM has rows, otherwise inserts one. This way a database
        // with an empty P_PARAM also gets its version.
        ok = q.exec(QStringLiteral("select count(*) AS NB from P_PARAM")) && q.next();
        const bool hasRow = ok && q.value(0).toInt() != 0;
        ok = ok && q.prepare(hasRow ? QStringLiteral("UPDATE P_PARAM SET DBVERSION = ?")
                                    : QStringLiteral("INSERT INTO P_PARAM (DBVERSION) VALUES (?)"));
        q.addBindValue(version);
        ok = ok && q.exec();
        if (!ok)
            reason = sqlErrorText(q.lastError());
    }
    // A failed commit is rolled back and recorded, and then returns false, so the report is not
    // complete.
    if (ok && m_user.commit())
        return true;
    if (reason.isEmpty())
        reason = sqlErrorText(m_user.lastError());
    m_user.rollback();
    m_report.failedStatements << failureRecord(QStringLiteral("raising DBVERSION"), reason);
    return false;
}

} // namespace cave::upgrade
