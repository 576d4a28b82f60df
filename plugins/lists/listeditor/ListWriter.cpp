#include "ListWriter.h"

#include "DM_Objet.h"

namespace cave::lists {

bool ListWriter::run(const Statement& statement) const
{
    return DM_Objet && DM_Objet->ExecSql(statement.sql, statement.values, true);
}

std::optional<int> ListWriter::insertRow(const RowValue& row) const
{
    if (!DM_Objet)
        return std::nullopt;
    // The counter commits on its own: a key drawn for a failed INSERT is
    // only a gap in the numbering.
    const Result<int> key = DM_Objet->NextCounterValue(m_list.counter);
    if (!key || !run(insertStatement(m_list, row, key.value())))
        return std::nullopt;
    return key.value();
}

bool ListWriter::updateRow(const RowValue& row) const
{
    return run(updateStatement(m_list, row));
}

bool ListWriter::deleteRow(const QVariant& key) const
{
    return run(deleteStatement(m_list, key));
}

} // namespace cave::lists
