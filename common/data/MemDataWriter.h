// Builds the INSERT, UPDATE and DELETE statements that write one marked row
// of an in-memory table back to its database table. Values are bound ("?");
// literalText() shows the statement with the values as SQL literals.
#pragma once

#include "MemField.h"
#include "SqlLiteral.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace cave::memdata {
class MemData;
}

namespace cave {

struct SaveColumn {
    QString name; // lower case
    sql::ValueKind kind;
};

struct SqlStatement {
    QString text;
    QVariantList values;
    QString literalText() const;
};

class MemDataWriter {
  public:
    // `keys` is lower case; several keys are separated by ";".
    MemDataWriter(QString table, const std::vector<SaveColumn>& columns, QString keys, memdata::FieldType keyType);

    SqlStatement deleteStatement(const memdata::MemData& mem) const;
    // With `counterKey`, the key column takes the row's key as an integer.
    SqlStatement insertStatement(const memdata::MemData& mem, bool counterKey) const;
    // `setsColumns` tells whether any column is left to set; raises DataError
    // when a key field is missing from the memory table.
    SqlStatement updateStatement(const memdata::MemData& mem, bool& setsColumns) const;

    // A memory value converted to what a column of the kind takes.
    // The value as the column's kind; a decimal that is not a number raises
    // DataValueError naming the field.
    static QVariant typedValue(const QVariant& value, sql::ValueKind kind, const QString& field);
    static bool isAuditColumn(const QString& name);

  private:
    QString whereKeys(const memdata::MemData& mem, QVariantList& values) const;

    QString m_table;
    const std::vector<SaveColumn>& m_columns;
    QString m_keys;
    memdata::FieldType m_keyType;
};

} // namespace cave
