// Read access to one record (or detail row) for the grid's hooks: custom
// cell painters, content styles and filter predicates.
#pragma once

#include "FieldMap.h"

#include <QVariant>

namespace cave::ui {

class GridRow {
  public:
    GridRow() = default;
    GridRow(const FieldMap* map, int row, const QString& keyField = QString())
        : m_map(map), m_row(row), m_keyField(keyField)
    {
    }

    bool isValid() const { return m_map && m_row >= 0; }
    int row() const { return m_row; }
    QVariant value(const QString& field) const { return isValid() ? m_map->value(m_row, field) : QVariant(); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QVariant key() const { return value(m_keyField); }

  private:
    const FieldMap* m_map = nullptr;
    int m_row = -1;
    QString m_keyField;
};

} // namespace cave::ui
