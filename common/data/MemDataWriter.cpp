/*
 * Turns one in-memory row into bound SQL statements for its table. Each builder walks the saved
 * columns and converts each memory value with typedValue to the kind its column takes. It adds one
 * '?' per bound value, in the same order as SqlStatement::values, and literalText puts those
 * values back for display. The writer holds a reference to the column list, so that list must
 * outlive it.
 */
#include "MemDataWriter.h"

#include "DataError.h"
#include "MemData.h"

#include <QDateTime>

namespace cave {

namespace {

// Statement parts are joined one per line.
const QString kLineBreak = QStringLiteral("\n");

QString missingKeyMessage(const QString& name)
{
    return QStringLiteral("Erreur ! champ  ") + name +
           QStringLiteral(" non présent dans le DataSet. Contactez le support.");
}

} // namespace

QString SqlStatement::literalText() const
{
    QString out;
    int next = 0;
    for (const QChar c : text) {
        // Each '?' takes the next value in turn; once the values run out, any further '?' stays as
        // it is.
        if (c == QLatin1Char('?') && next < values.size())
            out += sql::literal(values[next++]);
        else
            out += c;
    }
    return out;
}

MemDataWriter::MemDataWriter(QString table, const std::vector<SaveColumn>& columns, QString keys,
                             memdata::FieldType keyType)
    : m_table(std::move(table)), m_columns(columns), m_keys(std::move(keys)), m_keyType(keyType)
{
}

QVariant MemDataWriter::typedValue(const QVariant& value, sql::ValueKind kind, const QString& field)
{
    // A null stays null whatever the kind, so it binds as SQL NULL.
    if (value.isNull())
        return {};
    switch (kind) {
    case sql::ValueKind::Text:
        return sql::textValue(value);
    case sql::ValueKind::Integer:
        return value.toLongLong();
    case sql::ValueKind::Decimal: {
        const std::optional<double> number = sql::decimalValue(value);
        if (!number)
            throw DataValueError(QStringLiteral("%1: '%2' is not a number").arg(field.toUpper(), value.toString()));
        return *number;
    }
    case sql::ValueKind::Date:
        // A date-time given to a date column loses its time, and a date given to a date-time
        // column becomes midnight of that day.
        return value.metaType() == QMetaType::fromType<QDateTime>() ? value.toDateTime().date() : value.toDate();
    case sql::ValueKind::DateTime:
        return value.metaType() == QMetaType::fromType<QDate>() ? value.toDate().startOfDay() : value.toDateTime();
    case sql::ValueKind::Time:
        return value.toTime();
    }
    return value;
}

bool MemDataWriter::isAuditColumn(const QString& name)
{
    return name == QLatin1String("date_creat") || name == QLatin1String("nom_creat");
}

SqlStatement MemDataWriter::deleteStatement(const memdata::MemData& mem) const
{
    // Here the whole key string is taken as a single field name.
    if (!mem.hasField(m_keys))
        throw DataError(missingKeyMessage(m_keys));
    const QVariant key = mem.value(m_keys);
    SqlStatement st;
    st.text = QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + m_keys + QStringLiteral(" = ?");
    st.values << (m_keyType == memdata::FieldType::Integer ? typedValue(key, sql::ValueKind::Integer, m_keys)
                                                           : typedValue(key, sql::ValueKind::Text, m_keys));
    return st;
}

SqlStatement MemDataWriter::insertStatement(const memdata::MemData& mem, bool counterKey) const
{
    QStringList lines{QStringLiteral("INSERT INTO ") + m_table, QStringLiteral("(")};
    SqlStatement st;
    for (size_t i = 0; i < m_columns.size(); ++i)
        lines << m_columns[i].name + (i + 1 < m_columns.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral(")") << QStringLiteral(" VALUES (");
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const SaveColumn& column = m_columns[i];
        QVariant value = mem.value(column.name);
        // The counter key is made an integer before the column's own conversion.
        if (counterKey && column.name == m_keys)
            value = value.toLongLong();
        st.values << typedValue(value, column.kind, column.name);
        lines << QStringLiteral("?");
        if (i + 1 < m_columns.size())
            lines << QStringLiteral(",");
    }
    lines << QStringLiteral(")");
    st.text = lines.join(kLineBreak);
    return st;
}

QString MemDataWriter::whereKeys(const memdata::MemData& mem, QVariantList& values) const
{
    QStringList parts;
    for (const QString& key : m_keys.split(QLatin1Char(';'))) {
        const int index = mem.fieldIndex(key);
        if (index < 0)
            throw DataError(missingKeyMessage(key));
        // Text keys are converted to text; keys of any other type are bound as stored.
        const bool text = mem.field(index).type == memdata::FieldType::String;
        values << (text ? typedValue(mem.value(index), sql::ValueKind::Text, key) : mem.value(index));
        parts << key + QStringLiteral(" = ?");
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

SqlStatement MemDataWriter::updateStatement(const memdata::MemData& mem, bool& setsColumns) const
{
    QStringList lines{QStringLiteral("UPDATE ") + m_table, QStringLiteral("SET ")};
    SqlStatement st;
    setsColumns = false;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const SaveColumn& column = m_columns[i];
        // The key column and the creation audit columns are never overwritten by an update.
        if (column.name == m_keys || isAuditColumn(column.name))
            continue;
        const QVariant value = typedValue(mem.value(column.name), column.kind, column.name);
        // A null is written as NULL in the text instead of a '?', so the values stay aligned with
        // the placeholders.
        if (value.isNull()) {
            lines << column.name + QStringLiteral("= NULL");
        } else {
            lines << column.name + QStringLiteral(" = ?");
            st.values << value;
        }
        // When every column is skipped, setsColumns stays false and the text holds an empty SET.
        setsColumns = true;
        if (i + 1 < m_columns.size())
            lines << QStringLiteral(",");
    }
    // A comma follows each set column except the last; when the last column is skipped, the comma
    // before it ends up last and is removed here.
    if (lines.last() == QLatin1String(","))
        lines.removeLast();
    // Key values are appended after the SET values, matching the order of the '?' in the text.
    lines << whereKeys(mem, st.values);
    st.text = lines.join(kLineBreak);
    return st;
}

} // namespace cave
