/*
 * Binds a model and indexes its columns by upper-cased field name, then reads cell values through
 * one chosen role. bind comes before column or value; binding null leaves every lookup at -1 and
 * every value null.
 */
#include "FieldMap.h"

#include "MemData.h" // MemDataModel.h needs the complete type
#include "MemDataModel.h"

#include <QAbstractItemModel>

namespace cave::ui {

using cave::memdata::MemDataModel;

void FieldMap::bind(const QAbstractItemModel* model)
{
    m_model = model;
    m_columns.clear();
    m_names.clear();
    m_valueRole = Qt::EditRole;
    if (!model)
        return;
    const int n = model->columnCount();
    // A model whose first header answers the field-name role is read as the in-memory table, with
    // names and values from its own roles; any other model gives names from header text and values
    // from the edit role.
    const bool named = n > 0 && model->headerData(0, Qt::Horizontal, MemDataModel::FieldNameRole).isValid();
    const int nameRole = named ? int(MemDataModel::FieldNameRole) : int(Qt::DisplayRole);
    if (named)
        m_valueRole = MemDataModel::ValueRole;
    for (int c = 0; c < n; ++c) {
        const QString name = model->headerData(c, Qt::Horizontal, nameRole).toString();
        m_names.append(name);
        // With duplicate names the leftmost column keeps the name.
        if (!m_columns.contains(name.toUpper()))
            m_columns.insert(name.toUpper(), c);
    }
}

int FieldMap::column(const QString& field) const
{
    return m_columns.value(field.toUpper(), -1);
}

QString FieldMap::fieldName(int column) const
{
    return m_names.value(column);
}

QVariant FieldMap::value(int row, int column) const
{
    if (!m_model || column < 0)
        return QVariant();
    const QModelIndex index = m_model->index(row, column);
    return index.isValid() ? m_model->data(index, m_valueRole) : QVariant();
}

QVariant FieldMap::value(int row, const QString& field) const
{
    return value(row, column(field));
}

} // namespace cave::ui
