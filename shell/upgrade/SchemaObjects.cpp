/*
 * Builds the SQL text that creates each schema object kept in a Schema, and finds objects in a
 * Schema by name. Each object type's creationSql quotes its own identifiers with quoteIdentifier
 * and joins column or parameter lists with the helpers here. Type, default and source texts are
 * inserted as they are, so they must already be valid SQL. The lookups scan the lists in a Schema
 * linearly and hand back pointers into them.
 */
#include "SchemaObjects.h"

#include <algorithm>

namespace cave::upgrade {

namespace {

// Gives the first item whose name matches exactly, or nullptr. The pointer refers into `list` and
// stays valid only while that list is not changed.
template <typename T> const T* findByName(const QList<T>& list, const QString& name)
{
    const auto it = std::find_if(list.cbegin(), list.cend(), [&](const T& item) { return item.name == name; });
    return it == list.cend() ? nullptr : &*it;
}

// Quotes each name and joins them with ", ", so ["A", "B"] becomes "A", "B". An empty list gives
// an empty string.
QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << quoteIdentifier(name);
    return quoted.join(QStringLiteral(", "));
}

QString declarations(const QList<Parameter>& parameters)
{
    QStringList parts;
    for (const Parameter& p : parameters)
        parts << p.declaration();
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Doubles each inner quote and wraps the result in quotes, so the name a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString Domain::creationSql() const
{
    // The definition already holds the type, default, NOT NULL and check text. Only the domain
    // name is quoted.
    return QStringLiteral("CREATE DOMAIN %1 AS %2").arg(quoteIdentifier(name), definition);
}

QString Field::nullableDefinition() const
{
    // The default text is appended as read, for example "INTEGER" with "DEFAULT 0" gives "INTEGER
    // DEFAULT 0".
    return defaultSource.isEmpty() ? typeText : typeText + QLatin1Char(' ') + defaultSource;
}

QString Field::definition() const
{
    return notNull ? nullableDefinition() + QStringLiteral(" NOT NULL") : nullableDefinition();
}

const Field* Table::field(const QString& fieldName) const
{
    return findByName(fields, fieldName);
}

QString Table::creationSql() const
{
    QStringList columns;
    for (const Field& f : fields)
        columns << QStringLiteral("  %1 %2").arg(quoteIdentifier(f.name), f.definition());
    // Each column goes on its own indented line, in the order of `fields`, with commas between
    // lines.
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(quoteIdentifier(name), columns.join(QStringLiteral(",\n")));
}

QString PrimaryKey::creationSql() const
{
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
        .arg(quoteIdentifier(table), quoteIdentifier(name), quotedList(columns));
}

// The UNIQUE and DESCENDING keywords come before INDEX. A non-empty expression takes precedence
// over the columns, so an expression index never lists any columns.
QString Index::creationSql() const
{
    QString sql = QStringLiteral("CREATE ");
    if (unique)
        sql += QStringLiteral("UNIQUE ");
    if (descending)
        sql += QStringLiteral("DESCENDING ");
    sql += QStringLiteral("INDEX %1 ON %2 ").arg(quoteIdentifier(name), quoteIdentifier(table));
    if (!expression.isEmpty())
        return sql + QStringLiteral("COMPUTED BY (%1)").arg(expression);
    return sql + QLatin1Char('(') + quotedList(columns) + QLatin1Char(')');
}

QString Parameter::declaration() const
{
    // Builds the text in a fixed order: name, type, then NOT NULL, then the default.
    QString text = quoteIdentifier(name) + QLatin1Char(' ') + typeText;
    if (notNull)
        text += QStringLiteral(" NOT NULL");
    if (!defaultSource.isEmpty())
        text += QLatin1Char(' ') + defaultSource;
    return text;
}

QString Procedure::creationSql() const
{
    // The parentheses after the name appear only when there are inputs, and RETURNS appears only
    // when there are outputs.
    QString sql = QStringLiteral("CREATE OR ALTER PROCEDURE ") + quoteIdentifier(name);
    if (!inputs.isEmpty())
        sql += QStringLiteral(" (") + declarations(inputs) + QLatin1Char(')');
    if (!outputs.isEmpty())
        sql += QStringLiteral("\nRETURNS (") + declarations(outputs) + QLatin1Char(')');
    return sql + QStringLiteral("\nAS\n") + source;
}

QString View::creationSql() const
{
    return QStringLiteral("CREATE OR ALTER VIEW %1 (%2) AS\n%3")
        .arg(quoteIdentifier(name), quotedList(columns), source);
}

const Domain* Schema::domain(const QString& name) const
{
    return findByName(domains, name);
}
const Table* Schema::table(const QString& name) const
{
    return findByName(tables, name);
}
const Index* Schema::index(const QString& name) const
{
    return findByName(indices, name);
}
const Procedure* Schema::procedure(const QString& name) const
{
    return findByName(procedures, name);
}
const View* Schema::view(const QString& name) const
{
    return findByName(views, name);
}

bool Schema::hasPrimaryKey(const QString& tableName, const QString& name) const
{
    // A key counts as present only when both its table and its constraint name match.
    return std::any_of(primaryKeys.cbegin(), primaryKeys.cend(),
                       [&](const PrimaryKey& pk) { return pk.table == tableName && pk.name == name; });
}

} // namespace cave::upgrade
