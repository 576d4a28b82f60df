// The focused record of a grid and moves between records in display order
// (through every group, opening the groups of the record it lands on).
#pragma once

#include <QVariantList>

class QTreeView;

namespace cave::ui {

class GroupingModel;

class RecordCursor {
  public:
    RecordCursor(const GroupingModel& model, QTreeView& view) : m_model(model), m_view(view) {}

    int ordinal() const;  // -1 when no record is focused
    QVariant key() const; // null when no record is focused
    void moveTo(int ordinal);
    bool locate(const QVariant& key);
    void first();
    void prior();
    void next();
    void last();
    bool isFirst() const;
    bool isLast() const;

    QVariantList keysInOrder() const;
    QVariantList selectedKeys() const;

  private:
    int count() const;

    const GroupingModel& m_model;
    QTreeView& m_view;
};

} // namespace cave::ui
