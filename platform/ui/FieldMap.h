// Finds the columns of a table model by field name and reads raw values.
// Works with the in-memory table's model (field names and stored values in
// their own roles) and with plain models (names in the header text).
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

namespace cave::ui {

class FieldMap {
  public:
    void bind(const QAbstractItemModel* model);
    const QAbstractItemModel* model() const { return m_model; }

    // Case-insensitive; -1 when the model has no such field.
    int column(const QString& field) const;
    QString fieldName(int column) const;
    int fieldCount() const { return int(m_names.size()); }

    // The stored value of a cell; null stays null.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;

  private:
    const QAbstractItemModel* m_model = nullptr;
    QHash<QString, int> m_columns; // upper-cased name -> column
    QStringList m_names;
    int m_valueRole = Qt::EditRole;
};

} // namespace cave::ui
