// The rows of one detail level by the key that joins them to their record.
#pragma once

#include "FieldMap.h"

#include <QHash>
#include <QString>

#include <vector>

namespace cave::ui {

struct DetailLevel;

class DetailIndex {
  public:
    void build(const DetailLevel& level);
    void clear();
    // Rows of the key in the level's model order; null when none.
    const std::vector<int>* rows(const QString& key) const;
    const FieldMap& map() const { return m_map; }
    bool isEmpty() const { return m_rows.isEmpty(); }

  private:
    FieldMap m_map;
    QHash<QString, std::vector<int>> m_rows; // key text -> rows
};

} // namespace cave::ui
