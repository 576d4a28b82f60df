/*
 * Turns rows already sorted by the grouping columns into a tree of node ids: each run of equal
 * values at a depth becomes a Group node whose children come from the same run one depth deeper,
 * and past the last grouping column each row becomes a Master node. Node 0 is the root, and side
 * tables map source rows and key texts back to master nodes.
 */
#include "GroupTree.h"

#include "ValueCompare.h"

namespace cave::ui {

void GroupTree::build(const std::vector<int>& sortedRows, const std::vector<int>& groupColumns,
                      const GroupValue& groupValue, bool groupFooters)
{
    // Only the root survives a rebuild, so every earlier node id becomes invalid.
    m_nodes.assign(1, Node{});
    m_groups.clear();
    m_masters.clear();
    m_keyNode.clear();
    m_rowNode.assign(sortedRows.size(), -1);
    m_sorted = &sortedRows;
    m_groupColumns = &groupColumns;
    m_groupValue = &groupValue;
    m_footers = groupFooters;
    buildLevel(kRoot, 0, int(sortedRows.size()), 0);
    m_sorted = nullptr;
    m_groupColumns = nullptr;
    m_groupValue = nullptr;
}

void GroupTree::buildLevel(int parent, int begin, int end, int depth)
{
    const std::vector<int>& rows = *m_sorted;
    if (size_t(depth) >= m_groupColumns->size()) {
        for (int i = begin; i < end; ++i)
            addMaster(parent, rows[size_t(i)]);
        return;
    }
    int i = begin;
    while (i < end) {
        const QVariant value = (*m_groupValue)(depth, rows[size_t(i)]);
        int j = i + 1;
        // A run ends at the first value unequal to its first row's, so groups rely on the sort;
        // values A,A,B give groups [0,2) and [2,3).
        while (j < end && valuesEqual((*m_groupValue)(depth, rows[size_t(j)]), value))
            ++j;
        const int group = int(m_groups.size());
        m_groups.push_back(Group{(*m_groupColumns)[size_t(depth)], value, i, j, {}});
        const int id = addNode(parent, RowKind::Group, group);
        buildLevel(id, i, j, depth + 1);
        // Added after the group's contents, so the footer is the group's last child.
        if (m_footers)
            addNode(id, RowKind::GroupFooter, group);
        i = j;
    }
}

int GroupTree::addNode(int parent, RowKind kind, int ref)
{
    const int id = int(m_nodes.size());
    Node n;
    n.kind = kind;
    n.parent = parent;
    n.ref = ref;
    n.row = int(m_nodes[size_t(parent)].children.size());
    m_nodes.push_back(std::move(n));
    m_nodes[size_t(parent)].children.push_back(id);
    return id;
}

int GroupTree::addMaster(int parent, int sourceRow)
{
    const int id = addNode(parent, RowKind::Master, sourceRow);
    m_nodes[size_t(id)].ordinal = int(m_masters.size());
    m_masters.push_back(id);
    if (sourceRow >= 0 && size_t(sourceRow) < m_rowNode.size())
        m_rowNode[size_t(sourceRow)] = id;
    return id;
}

void GroupTree::setKey(int masterNode, const QString& key)
{
    // The first master with a key keeps it; empty keys are never indexed.
    if (!key.isEmpty() && !m_keyNode.contains(key))
        m_keyNode.insert(key, masterNode);
}

int GroupTree::masterOfRow(int sourceRow) const
{
    return sourceRow >= 0 && size_t(sourceRow) < m_rowNode.size() ? m_rowNode[size_t(sourceRow)] : -1;
}

int GroupTree::depth(int id) const
{
    int d = -1;
    for (int n = id; n > kRoot; n = m_nodes[size_t(n)].parent)
        ++d;
    return d < 0 ? 0 : d;
}

} // namespace cave::ui
