// The statements of a list editor, with their values as bound parameters:
// INSERT of a new row (never a default row), UPDATE and DELETE by key.
#pragma once

#include "ListDefinition.h"

#include <QVariantList>

namespace cave::lists {

struct Statement {
    QString sql;
    QVariantList values;
};

// Reads a column's value from the row being written.
using RowValue = std::function<QVariant(const QString& field)>;

// INSERT INTO t (key, name, <optional columns not null>, default) VALUES (?, ?, ..., 0)
Statement insertStatement(const ListDefinition& list, const RowValue& row, int key);
// UPDATE t SET c1 = ?, c2 = ? ... WHERE key = ?
Statement updateStatement(const ListDefinition& list, const RowValue& row);
// DELETE FROM t WHERE key = ?
Statement deleteStatement(const ListDefinition& list, const QVariant& key);

// The value bound for a column: texts as text (null as "" unless
// emptyAsNull), numbers as numbers, NULL for a null or blank number.
QVariant boundValue(const ListDefinition& list, const QString& field, const QVariant& value);

} // namespace cave::lists
