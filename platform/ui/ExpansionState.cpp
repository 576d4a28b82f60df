/*
 * Records which rows of a grid's tree view are open and reopens them after the model is rebuilt.
 * save walks only expanded rows, keeping each group as a path of its values from the outermost
 * group down and each master record by its key. restore reopens matching groups level by level,
 * then expands each saved record found by key.
 */
#include "ExpansionState.h"

#include "GroupingModel.h"
#include "ValueCompare.h"

#include <QTreeView>

namespace cave::ui {

namespace {

QString groupPath(const QModelIndex& index)
{
    QString path;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        path.prepend(QLatin1Char('\x1f') + keyText(i.data(RawValueRole)));
    return path;
}

} // namespace

void ExpansionState::save(const QTreeView& view, const GroupingModel& model)
{
    m_groups.clear();
    m_records.clear();
    saveChildren(view, model, QModelIndex());
}

void ExpansionState::saveChildren(const QTreeView& view, const GroupingModel& model, const QModelIndex& parent)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex child = model.index(r, 0, parent);
        // A collapsed row is skipped with all its children, so groups opened inside a closed group
        // are not kept.
        if (!view.isExpanded(child))
            continue;
        if (model.rowKind(child) == RowKind::Group) {
            m_groups << groupPath(child);
            saveChildren(view, model, child);
        } else if (model.rowKind(child) == RowKind::Master) {
            m_records << model.keyValue(child);
        }
    }
}

void ExpansionState::restore(QTreeView& view, const GroupingModel& model) const
{
    if (!m_groups.isEmpty())
        restoreChildren(view, model, QModelIndex());
    for (const QVariant& key : m_records)
        view.expand(model.findMaster(key));
}

void ExpansionState::restoreChildren(QTreeView& view, const GroupingModel& model, const QModelIndex& parent) const
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex child = model.index(r, 0, parent);
        if (model.rowKind(child) == RowKind::Group && m_groups.contains(groupPath(child))) {
            view.expand(child);
            restoreChildren(view, model, child);
        }
    }
}

} // namespace cave::ui
