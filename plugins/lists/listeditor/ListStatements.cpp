/*
 * Turns a list definition and a row into SQL text with bound values. boundValue converts each
 * value by its column's type, and the three statement builders use it for every column except the
 * key.
 */
#include "ListStatements.h"

#include "ParseNumber.h"

namespace cave::lists {

namespace {

QVariant nullOf(QMetaType::Type type)
{
    // A typed null, so the bound NULL carries the column's type.
    return QVariant(QMetaType(type));
}

QVariant numberValue(ValueType type, const QVariant& value)
{
    const QString text = value.toString().trimmed();
    // A null or blank value becomes a NULL of the column's kind. Example: "  " in an Integer
    // column binds a null LongLong.
    if (value.isNull() || text.isEmpty())
        return nullOf(type == ValueType::Integer ? QMetaType::LongLong : QMetaType::Double);
    bool ok = false;
    if (type == ValueType::Integer) {
        const qlonglong n = value.toLongLong(&ok);
        // A text that is not an integer, such as "abc", binds NULL.
        return ok ? QVariant(n) : nullOf(QMetaType::LongLong);
    }
    // Cells hold what their editor read; a text here is read by the same rule.
    if (value.metaType().id() != QMetaType::QString) {
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : nullOf(QMetaType::Double);
    }
    // A typed text is read by the same rule as the number editor, with "," or "." accepted as
    // described on ValueType.
    const TypedNumber typed = readTypedNumber(text);
    return typed.state == TypedNumber::State::Number ? QVariant(typed.value) : nullOf(QMetaType::Double);
}

} // namespace

QVariant boundValue(const ListDefinition& list, const QString& field, const QVariant& value)
{
    const ListColumn* column = list.column(field);
    // A field outside the grid columns, such as the key or a name column that is not listed, is
    // bound as text.
    const ValueType type = column ? column->type : ValueType::Text;
    if (type != ValueType::Text)
        return numberValue(type, value);
    const QString text = value.toString();
    // Without emptyAsNull a null text becomes "", because toString of a null gives an empty
    // string.
    if (column && column->emptyAsNull && text.isEmpty())
        return nullOf(QMetaType::QString);
    return text;
}

Statement insertStatement(const ListDefinition& list, const RowValue& row, int key)
{
    QStringList columns{list.key, list.nameColumn};
    Statement s;
    s.values << key << boundValue(list, list.nameColumn, row(list.nameColumn));
    for (const QString& field : list.insertColumns) {
        const QVariant value = row(field);
        if (value.isNull())
            continue;
        columns << field;
        s.values << boundValue(list, field, value);
    }
    // One "?" for each bound value, then the literal 0 for the default column. Example: key 7,
    // name "Merlot", type "Red" and the other values null give INSERT INTO L_CEPAGES (CEP_IDX,
    // CEP_NOM, CEP_TYPE, CEP_DEFAUT) VALUES (?, ?, ?, 0).
    QStringList marks(s.values.size(), QStringLiteral("?"));
    columns << list.defaultColumn;
    marks << QStringLiteral("0");
    s.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(list.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return s;
}

Statement updateStatement(const ListDefinition& list, const RowValue& row)
{
    Statement s;
    QStringList assignments;
    for (const QString& field : list.updateColumns) {
        assignments << field + QStringLiteral(" = ?");
        s.values << boundValue(list, field, row(field));
    }
    // The key is bound last, unconverted, to match the WHERE's single mark.
    s.values << row(list.key);
    s.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(list.table, assignments.join(QStringLiteral(", ")), list.key);
    return s;
}

Statement deleteStatement(const ListDefinition& list, const QVariant& key)
{
    return {QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(list.table, list.key), {key}};
}

} // namespace cave::lists
