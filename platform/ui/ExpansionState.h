// Which groups and records of a grid were open, kept across a rebuild of
// its tree (groups by their path of values, records by key).
#pragma once

#include <QStringList>
#include <QVariantList>

class QTreeView;

namespace cave::ui {

class GroupingModel;

class ExpansionState {
  public:
    void save(const QTreeView& view, const GroupingModel& model);
    void restore(QTreeView& view, const GroupingModel& model) const;

  private:
    void saveChildren(const QTreeView& view, const GroupingModel& model, const QModelIndex& parent);
    void restoreChildren(QTreeView& view, const GroupingModel& model, const QModelIndex& parent) const;

    QStringList m_groups;
    QVariantList m_records;
};

} // namespace cave::ui
