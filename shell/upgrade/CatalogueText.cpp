/*
 * Builds SQL type text from a catalogue row describing a field. dataTypeText picks a helper from
 * the RDB$FIELD_TYPE code, and the exact-numeric, character and BLOB helpers read further columns
 * of the same row. fieldTypeText prefers a COMPUTED BY source, then a domain name, and only then
 * the inline data type. fieldTypeColumns names the columns a query must select so that every
 * helper finds what it reads.
 */
#include "CatalogueText.h"

#include "VariantText.h"

#include "SchemaObjects.h"

#include <QSqlRecord>

namespace cave::upgrade {

namespace {

// RDB$FIELD_TYPE codes.
enum FieldType {
    SmallInt = 7,
    Integer = 8,
    Float = 10,
    Date = 12,
    Time = 13,
    Char = 14,
    BigInt = 16,
    Boolean = 23,
    Double = 27,
    Timestamp = 35,
    VarChar = 37,
    CString = 40,
    Blob = 261
};

int intValue(const QSqlRecord& row, const char* column)
{
    // A column that is absent or null reads as 0, which lets the callers below fall back to their
    // defaults.
    return row.value(QLatin1String(column)).toInt();
}

QString exactNumeric(const QSqlRecord& row, const QString& base, int defaultPrecision)
{
    const int subType = intValue(row, "RDB$FIELD_SUB_TYPE");
    // The catalogue stores scale as a negative number, so a stored -2 becomes the 2 in
    // NUMERIC(p,2).
    const int scale = -intValue(row, "RDB$FIELD_SCALE");
    // A plain integer with no sub-type and no scale keeps its base name, such as INTEGER.
    if (subType == 0 && scale == 0)
        return base;
    int precision = intValue(row, "RDB$FIELD_PRECISION");
    // For example, an INTEGER with scale -2 and precision 0 gives NUMERIC(9,2).
    if (precision == 0)
        precision = defaultPrecision;
    // Sub-type 2 gives DECIMAL; any other sub-type, or sub-type 0 with a scale, gives NUMERIC.
    const QString kind = subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC");
    return QStringLiteral("%1(%2,%3)").arg(kind).arg(precision).arg(scale);
}

QString characterSet(const QSqlRecord& row)
{
    const QString name = catalogueText(row.value(QStringLiteral("CHARSET")));
    // An empty or NONE character set adds nothing to the type text.
    return name.isEmpty() || name == QLatin1String("NONE") ? QString() : QStringLiteral(" CHARACTER SET ") + name;
}

QString characterType(const QSqlRecord& row, const QString& base)
{
    // The character length is preferred and RDB$FIELD_LENGTH is used only when it is 0. For
    // example, length 20 with CHARSET UTF8 gives "VARCHAR(20) CHARACTER SET UTF8".
    int length = intValue(row, "RDB$CHARACTER_LENGTH");
    if (length == 0)
        length = intValue(row, "RDB$FIELD_LENGTH");
    return QStringLiteral("%1(%2)").arg(base).arg(length) + characterSet(row);
}

QString blobType(const QSqlRecord& row)
{
    const int subType = intValue(row, "RDB$FIELD_SUB_TYPE");
    QString text = QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    const int segment = intValue(row, "RDB$SEGMENT_LENGTH");
    if (segment > 0)
        text += QStringLiteral(" SEGMENT SIZE %1").arg(segment);
    // Only sub-type 1 gets a character set clause.
    return subType == 1 ? text + characterSet(row) : text;
}

} // namespace

QString catalogueText(const QVariant& value)
{
    // A null value gives an empty string rather than the text of a null.
    return value.isNull() ? QString() : textOf(value).trimmed();
}

QString dataTypeText(const QSqlRecord& row)
{
    switch (intValue(row, "RDB$FIELD_TYPE")) {
    case SmallInt:
        return exactNumeric(row, QStringLiteral("SMALLINT"), 4);
    case Integer:
        return exactNumeric(row, QStringLiteral("INTEGER"), 9);
    case BigInt:
        return exactNumeric(row, QStringLiteral("BIGINT"), 18);
    case Float:
        return QStringLiteral("FLOAT");
    case Double:
        return QStringLiteral("DOUBLE PRECISION");
    case Date:
        return QStringLiteral("DATE");
    case Time:
        return QStringLiteral("TIME");
    case Timestamp:
        return QStringLiteral("TIMESTAMP");
    case Boolean:
        return QStringLiteral("BOOLEAN");
    case Char:
        return characterType(row, QStringLiteral("CHAR"));
    case VarChar:
        return characterType(row, QStringLiteral("VARCHAR"));
    case CString:
        return characterType(row, QStringLiteral("CSTRING"));
    case Blob:
        return blobType(row);
    // An unknown code gives an empty string, and fieldTypeText passes that on.
    default:
        return QString();
    }
}

QString fieldTypeText(const QSqlRecord& row)
{
    const QString computed = catalogueText(row.value(QStringLiteral("RDB$COMPUTED_SOURCE")));
    if (!computed.isEmpty())
        return QStringLiteral("COMPUTED BY ") + computed;
    const QString source = catalogueText(row.value(QStringLiteral("RDB$FIELD_SOURCE")));
    // A source named with the RDB$ prefix is not written as a type name; the row's own data type
    // is written instead.
    if (!source.isEmpty() && !source.startsWith(QLatin1String("RDB$")))
        return quoteIdentifier(source);
    return dataTypeText(row);
}

QString fieldTypeColumns()
{
    // The CHARSET alias matches the column that characterSet reads.
    return QStringLiteral("F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_PRECISION, "
                          "F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, F.RDB$SEGMENT_LENGTH, F.RDB$COMPUTED_SOURCE, "
                          "CS.RDB$CHARACTER_SET_NAME AS CHARSET");
}

} // namespace cave::upgrade
