/*
 * Groups a detail level's model rows by the text of their join key, so one hash lookup finds a
 * record's detail rows; a hidden level, a null model or a missing key field leaves the index
 * empty.
 */
#include "DetailIndex.h"

#include "DetailLevel.h"
#include "ValueCompare.h"

#include <QAbstractItemModel>

namespace cave::ui {

void DetailIndex::clear()
{
    m_map.bind(nullptr);
    m_rows.clear();
}

void DetailIndex::build(const DetailLevel& level)
{
    clear();
    m_map.bind(level.model);
    if (!level.visible || !level.model)
        return;
    const int keyColumn = m_map.column(level.detailKeyField);
    if (keyColumn < 0)
        return;
    const int n = level.model->rowCount();
    for (int r = 0; r < n; ++r) {
        const QString key = keyText(m_map.value(r, keyColumn));
        // Rows whose key text is empty are left out and so join no record.
        if (!key.isEmpty())
            m_rows[key].push_back(r);
    }
}

const std::vector<int>* DetailIndex::rows(const QString& key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : &*it;
}

} // namespace cave::ui
