/*
 * Caches, per source column, a filter cell for every row, so filters compare ready-made cells. of
 * builds a column's cells on first request and afterwards returns them as they are, so the owner
 * calls forgetChanged when column descriptions may have changed and update when rows change. The
 * cache key covers field, kind, format, combo items, locale and program language.
 */
#include "FilterCells.h"

#include "ProgramLanguage.h"

#include "FieldMap.h"

#include <QAbstractItemModel>

namespace cave::ui {

namespace {

// What a column's cells depend on besides its values.
QString keyOf(const GridColumn& column)
{
    // Parts are joined by newlines, so two descriptions give the same key only when every part
    // matches, including the combo items in their order.
    QString key = column.fieldName + QLatin1Char('\n') + QString::number(int(column.kind)) + QLatin1Char('\n') +
                  column.format + QLatin1Char('\n') + QLocale().name() + QLatin1Char('\n') +
                  QString::number(int(programLanguage()));
    for (const ComboItem& item : column.items)
        key += QLatin1Char('\n') + item.value.toString() + QLatin1Char('=') + item.description;
    return key;
}

} // namespace

void FilterCells::forgetChanged(const QHash<int, GridColumn>& columns)
{
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const auto made = m_columns.constFind(it.key());
        if (made != m_columns.cend() && made->key != keyOf(*it))
            m_columns.remove(it.key());
    }
}

const std::vector<FilterCell>& FilterCells::of(const GridColumn& column, int sourceColumn, const FieldMap& map)
{
    // A cached column is returned without its key being compared.
    auto it = m_columns.find(sourceColumn);
    if (it != m_columns.end())
        return it->cells;
    Column made{keyOf(column), column, {}};
    const int rows = map.model() ? map.model()->rowCount() : 0;
    made.cells.reserve(size_t(rows));
    // Texts repeat (countries, regions, estates): each is folded once and
    // its cell shared.
    QHash<QString, FilterCell> texts;
    for (int row = 0; row < rows; ++row) {
        const QVariant value = map.value(row, sourceColumn);
        // Only string values share cells through the text table; any other value gets its own cell
        // per row.
        if (value.metaType().id() != QMetaType::QString) {
            made.cells.push_back(filterCell(column, value));
            continue;
        }
        auto known = texts.constFind(value.toString());
        if (known == texts.constEnd())
            known = texts.insert(value.toString(), filterCell(column, value));
        made.cells.push_back(*known);
    }
    return m_columns.insert(sourceColumn, std::move(made))->cells;
}

void FilterCells::update(int first, int last, int left, int right, const FieldMap& map)
{
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it) {
        if (it.key() < left || it.key() > right)
            continue;
        // Only columns already cached are touched, and rows at or beyond their cell count are
        // skipped.
        for (int row = first; row <= last && row < int(it->cells.size()); ++row)
            it->cells[size_t(row)] = filterCell(it->column, map.value(row, it.key()));
    }
}

} // namespace cave::ui
