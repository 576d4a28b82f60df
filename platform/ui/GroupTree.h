// The node structure behind the grid's tree model: group rows, records,
// group footers and detail rows, with the records' display order.
#pragma once

#include "GridRoles.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace cave::ui {

class GroupTree {
  public:
    struct Node {
        RowKind kind = RowKind::Master;
        int parent = -1;
        int row = 0;    // position among the parent's children
        int ref = -1;   // Master: source row; Group, GroupFooter: group; Level, DetailHeader: level; Detail: detail row
        int level = -1; // Detail: its level
        int ordinal = -1; // Master: position in display order
        std::vector<int> children;
    };
    struct Group {
        int column = -1;
        QVariant value;
        int begin = 0; // range of the sorted rows
        int end = 0;
        std::vector<QVariant> summaries;
    };
    // Value of a row in the grouping column of the given depth.
    using GroupValue = std::function<QVariant(int depth, int sourceRow)>;

    static constexpr int kRoot = 0;

    // Rebuilds from rows already sorted by the grouping columns.
    void build(const std::vector<int>& sortedRows, const std::vector<int>& groupColumns, const GroupValue& groupValue,
               bool groupFooters);

    int addNode(int parent, RowKind kind, int ref);
    void setKey(int masterNode, const QString& key);

    int size() const { return int(m_nodes.size()); }
    const Node& node(int id) const { return m_nodes[size_t(id)]; }
    Node& node(int id) { return m_nodes[size_t(id)]; }
    std::vector<Group>& groups() { return m_groups; }
    const std::vector<Group>& groups() const { return m_groups; }
    const std::vector<int>& masters() const { return m_masters; }
    int masterOfRow(int sourceRow) const;
    int masterOfKey(const QString& key) const { return m_keyNode.value(key, -1); }
    int depth(int id) const;

  private:
    void buildLevel(int parent, int begin, int end, int depth);
    int addMaster(int parent, int sourceRow);

    std::vector<Node> m_nodes{Node{}};
    std::vector<Group> m_groups;
    std::vector<int> m_masters;    // master nodes in display order
    std::vector<int> m_rowNode;    // source row -> master node
    QHash<QString, int> m_keyNode; // key text -> master node

    // Inputs of the build under way.
    const std::vector<int>* m_sorted = nullptr;
    const std::vector<int>* m_groupColumns = nullptr;
    const GroupValue* m_groupValue = nullptr;
    bool m_footers = false;
};

} // namespace cave::ui
