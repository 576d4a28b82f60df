/*
 * Fills a Schema from the engine's catalogue tables, reading through one connection in a single
 * transaction. The read method resets the schema and then runs the six readers in a fixed order,
 * stopping at the first query that fails. Each query sorts its rows so that all rows of one object
 * are adjacent. itemNamed relies on that order to gather fields, key columns and index segments
 * into a single item. Procedures and views are read in two passes: the first pass creates the
 * objects, and the second attaches their parameters or column names.
 */
#include "SchemaReader.h"

#include "CatalogueText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cave::upgrade {

namespace {

// Passes a column's value to catalogueText by column name.
QString text(const QSqlRecord& row, const char* column)
{
    return catalogueText(row.value(QLatin1String(column)));
}

// Only the value 1 counts as true. NULL converts to 0 and so reads as false.
bool flag(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toInt() == 1;
}

// Runs `sql` forward-only and calls `fn` for each row. Returns false only when the statement
// itself fails to execute.
template <typename Fn> bool forEachRow(QSqlDatabase& db, const QString& sql, Fn fn)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return false;
    while (query.next())
        fn(query.record());
    return true;
}

// The last item when it has `name`, else a new item with that name.
template <typename T> T& itemNamed(QList<T>& list, const QString& name)
{
    // Works only because the rows arrive sorted by name. If the same name showed up again later,
    // after a different name, it would create a second item.
    if (list.isEmpty() || list.last().name != name) {
        list.append(T{});
        list.last().name = name;
    }
    return list.last();
}

QString typeJoin()
{
    return QStringLiteral(" LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID ");
}

QString domainDefinition(const QSqlRecord& row)
{
    // Puts the parts together in this order: data type, default, NOT NULL, then the check. For
    // example "INTEGER DEFAULT 0 NOT NULL CHECK (VALUE > 0)".
    QStringList parts{dataTypeText(row)};
    const QString defaultSource = text(row, "RDB$DEFAULT_SOURCE");
    if (!defaultSource.isEmpty())
        parts << defaultSource;
    if (flag(row, "RDB$NULL_FLAG"))
        parts << QStringLiteral("NOT NULL");
    const QString check = text(row, "RDB$VALIDATION_SOURCE");
    if (!check.isEmpty())
        parts << check;
    return parts.join(QLatin1Char(' '));
}

Parameter parameterOf(const QSqlRecord& row)
{
    Parameter p;
    p.name = text(row, "RDB$PARAMETER_NAME");
    p.defaultSource = text(row, "RDB$DEFAULT_SOURCE");
    p.notNull = flag(row, "RDB$NULL_FLAG");
    const QString relation = text(row, "PARAM_RELATION");
    // When the mechanism is 1, the type is given by reference. It becomes TYPE OF a domain, or
    // TYPE OF COLUMN when a relation is named. Any other mechanism uses the resolved field type.
    if (row.value(QStringLiteral("RDB$PARAMETER_MECHANISM")).toInt() == 1) {
        p.typeText = relation.isEmpty()
                         ? QStringLiteral("TYPE OF ") + quoteIdentifier(text(row, "RDB$FIELD_SOURCE"))
                         : QStringLiteral("TYPE OF COLUMN %1.%2")
                               .arg(quoteIdentifier(relation), quoteIdentifier(text(row, "PARAM_FIELD")));
    } else {
        p.typeText = fieldTypeText(row);
    }
    return p;
}

} // namespace

bool SchemaReader::read(Schema& schema)
{
    // Clears the schema first, so a failed read never leaves stale objects from an earlier call.
    schema = Schema{};
    if (!m_db.transaction())
        return false;
    // The && chain stops at the first reader that fails, so the later readers do not run. The
    // partly filled schema is then reported as false.
    const bool ok = readDomains(schema) && readTables(schema) && readPrimaryKeys(schema) && readIndices(schema) &&
                    readProcedures(schema) && readViews(schema);
    // The result of the commit is returned, so a failed commit also counts as a failed read.
    if (ok)
        return m_db.commit();
    m_db.rollback();
    return false;
}

bool SchemaReader::readDomains(Schema& schema)
{
    // Skips system domains and names starting with RDB$, and returns the rest in name order.
    const QString sql =
        QStringLiteral("SELECT F.RDB$FIELD_NAME, F.RDB$NULL_FLAG, F.RDB$DEFAULT_SOURCE, F.RDB$VALIDATION_SOURCE, %1 "
                       "FROM RDB$FIELDS F %2 "
                       "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$' "
                       "ORDER BY F.RDB$FIELD_NAME")
            .arg(fieldTypeColumns(), typeJoin());
    return forEachRow(m_db, sql, [&](const QSqlRecord& row) {
        schema.domains.append(Domain{text(row, "RDB$FIELD_NAME"), domainDefinition(row)});
    });
}

bool SchemaReader::readTables(Schema& schema)
{
    // Excludes views (those with view BLR) and relations whose type is not 0. Sorting by relation
    // and then by position gives each table's fields in column order.
    const QString sql =
        QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, RF.RDB$NULL_FLAG, "
                       "RF.RDB$DEFAULT_SOURCE, %1 "
                       "FROM RDB$RELATIONS R "
                       "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE %2 "
                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                       "AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 "
                       "ORDER BY R.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION")
            .arg(fieldTypeColumns(), typeJoin());
    return forEachRow(m_db, sql, [&](const QSqlRecord& row) {
        Field f;
        f.name = text(row, "RDB$FIELD_NAME");
        f.typeText = fieldTypeText(row);
        f.defaultSource = text(row, "RDB$DEFAULT_SOURCE");
        f.notNull = flag(row, "RDB$NULL_FLAG");
        // Appends the field to the current table, or starts a new table when the relation name
        // changes.
        itemNamed(schema.tables, text(row, "RDB$RELATION_NAME")).fields.append(f);
    });
}

bool SchemaReader::readPrimaryKeys(Schema& schema)
{
    // Returns one row per key column, ordered by segment position, so the columns keep their order
    // within the key.
    const QString sql =
        QStringLiteral("SELECT RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, S.RDB$FIELD_NAME "
                       "FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                       "ORDER BY RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION");
    return forEachRow(m_db, sql, [&](const QSqlRecord& row) {
        // The table is set again on every segment row. It is the same value for all rows of one
        // constraint.
        PrimaryKey& pk = itemNamed(schema.primaryKeys, text(row, "RDB$CONSTRAINT_NAME"));
        pk.table = text(row, "RDB$RELATION_NAME");
        pk.columns << text(row, "RDB$FIELD_NAME");
    });
}

bool SchemaReader::readIndices(Schema& schema)
{
    // The LEFT JOIN keeps expression indices, which have no segments, as a single row with a NULL
    // field name. Indices that back a constraint are left out, because primary keys are read
    // separately.
    const QString sql =
        QStringLiteral("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, "
                       "I.RDB$EXPRESSION_SOURCE, S.RDB$FIELD_NAME "
                       "FROM RDB$INDICES I "
                       "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
                       "(SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
                       "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
    return forEachRow(m_db, sql, [&](const QSqlRecord& row) {
        Index& index = itemNamed(schema.indices, text(row, "RDB$INDEX_NAME"));
        index.table = text(row, "RDB$RELATION_NAME");
        index.unique = flag(row, "RDB$UNIQUE_FLAG");
        index.descending = flag(row, "RDB$INDEX_TYPE");
        index.expression = text(row, "RDB$EXPRESSION_SOURCE");
        const QString column = text(row, "RDB$FIELD_NAME");
        // Skips the NULL segment of an expression index, so its columns list stays empty.
        if (!column.isEmpty())
            index.columns << column;
    });
}

bool SchemaReader::readProcedures(Schema& schema)
{
    // The procedures must exist before the parameter pass, because that pass only adds parameters
    // to procedures already listed.
    const bool ok =
        forEachRow(m_db,
                   QStringLiteral("SELECT P.RDB$PROCEDURE_NAME, P.RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES P "
                                  "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 AND P.RDB$PACKAGE_NAME IS NULL "
                                  "ORDER BY P.RDB$PROCEDURE_NAME"),
                   [&](const QSqlRecord& row) {
                       schema.procedures.append(
                           Procedure{text(row, "RDB$PROCEDURE_NAME"), {}, {}, text(row, "RDB$PROCEDURE_SOURCE")});
                   });
    // Sorting by parameter type and then by number makes each list, inputs and outputs, come out
    // in declaration order.
    const QString parameters =
        QStringLiteral(
            "SELECT PP.RDB$PROCEDURE_NAME, PP.RDB$PARAMETER_NAME, PP.RDB$PARAMETER_TYPE, PP.RDB$FIELD_SOURCE, "
            "PP.RDB$DEFAULT_SOURCE, PP.RDB$NULL_FLAG, PP.RDB$PARAMETER_MECHANISM, "
            "PP.RDB$RELATION_NAME AS PARAM_RELATION, PP.RDB$FIELD_NAME AS PARAM_FIELD, %1 "
            "FROM RDB$PROCEDURE_PARAMETERS PP "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = PP.RDB$FIELD_SOURCE %2 "
            "WHERE PP.RDB$PACKAGE_NAME IS NULL AND COALESCE(PP.RDB$SYSTEM_FLAG, 0) = 0 "
            "ORDER BY PP.RDB$PROCEDURE_NAME, PP.RDB$PARAMETER_TYPE, PP.RDB$PARAMETER_NUMBER")
            .arg(fieldTypeColumns(), typeJoin());
    // The parameter query runs only when the procedure query succeeded. A parameter whose
    // procedure was not listed is dropped.
    return ok && forEachRow(m_db, parameters, [&](const QSqlRecord& row) {
               for (Procedure& p : schema.procedures) {
                   if (p.name != text(row, "RDB$PROCEDURE_NAME"))
                       continue;
                   (row.value(QStringLiteral("RDB$PARAMETER_TYPE")).toInt() == 0 ? p.inputs : p.outputs)
                       .append(parameterOf(row));
               }
           });
}

bool SchemaReader::readViews(Schema& schema)
{
    const bool ok =
        forEachRow(m_db,
                   QStringLiteral("SELECT R.RDB$RELATION_NAME, R.RDB$VIEW_SOURCE FROM RDB$RELATIONS R "
                                  "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NOT NULL "
                                  "ORDER BY R.RDB$RELATION_NAME"),
                   [&](const QSqlRecord& row) {
                       // The columns start empty and are filled by the second query.
                       schema.views.append(View{text(row, "RDB$RELATION_NAME"), {}, text(row, "RDB$VIEW_SOURCE")});
                   });
    // Column names are added in field-position order to every view with a matching name.
    return ok && forEachRow(m_db,
                            QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
                                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                           "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NOT NULL "
                                           "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"),
                            [&](const QSqlRecord& row) {
                                const QString name = text(row, "RDB$RELATION_NAME");
                                for (View& v : schema.views) {
                                    if (v.name == name)
                                        v.columns << text(row, "RDB$FIELD_NAME");
                                }
                            });
}

} // namespace cave::upgrade
