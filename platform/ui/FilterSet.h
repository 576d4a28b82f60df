// The filter-row texts of a grid by column, and what they become: proxy
// conditions, an SQL condition and the filter box's description.
#pragma once

#include "GridFilterProxy.h"

#include <QHash>
#include <QString>

#include <vector>

namespace cave::ui {

class ColumnSet;
class FieldMap;

class FilterSet {
  public:
    // False when nothing changed. An empty text removes the column's filter.
    bool set(const QString& columnId, const QString& text);
    QString text(const QString& columnId) const { return m_texts.value(columnId); }
    bool isEmpty() const { return m_texts.isEmpty(); }
    void clear() { m_texts.clear(); }
    const QHash<QString, QString>& texts() const { return m_texts; }

    std::vector<GridFilterProxy::Condition> conditions(const ColumnSet& columns, const FieldMap& map) const;
    // Conditions joined by " AND " in display order; unbound columns give none.
    QString sqlText(const ColumnSet& columns) const;
    // Each column's filter in display order, with why it lets no row through
    // (`twoReadings`: a text with %1 the typed number, %2 and %3 its readings).
    QString description(const ColumnSet& columns, const QString& twoReadings) const;
    // Why a column's filter lets no row through; empty when it filters.
    QString refusal(const GridColumn& column, const QString& twoReadings) const;

  private:
    QHash<QString, QString> m_texts; // column id -> text
};

} // namespace cave::ui
