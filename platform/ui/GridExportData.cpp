#include "GridExportData.h"

#include "GroupingModel.h"
#include "ValueFormat.h"

namespace cave::ui {

namespace {

ExportColumn exportColumn(const GridColumn& c)
{
    return {c.id(), c.caption, c.alignment & Qt::AlignHorizontal_Mask, c.width};
}

class Builder {
  public:
    Builder(const GroupingModel& model, const QList<int>& columns) : m_model(model), m_columns(columns) {}

    QList<ExportNode> children(const QModelIndex& parent, int* records) const
    {
        QList<ExportNode> out;
        const int n = m_model.rowCount(parent);
        for (int r = 0; r < n; ++r) {
            const QModelIndex index = m_model.index(r, 0, parent);
            if (m_model.rowKind(index) == RowKind::DetailHeader)
                continue;
            out.append(node(index, records));
        }
        return out;
    }

  private:
    ExportNode node(const QModelIndex& index, int* records) const
    {
        ExportNode n;
        n.kind = m_model.rowKind(index);
        switch (n.kind) {
        case RowKind::Master:
            ++*records;
            for (int c : m_columns) {
                const QVariant value = index.siblingAtColumn(c).data(RawValueRole);
                n.cells << exportText(m_model.column(c), value);
                n.values << value;
            }
            break;
        case RowKind::GroupFooter:
            for (int c : m_columns)
                n.cells << index.siblingAtColumn(c).data().toString();
            break;
        case RowKind::Detail:
            n.level = index.data(DetailLevelRole).toInt();
            for (const GridColumn& c : *m_model.rowColumns(index)) {
                if (!c.visible)
                    continue;
                const QVariant value = m_model.fieldValue(index, c.fieldName);
                n.cells << exportText(c, value);
                n.values << value;
            }
            break;
        case RowKind::Level:
            n.level = index.data(DetailLevelRole).toInt();
            n.text = index.data().toString();
            break;
        case RowKind::Group:
        case RowKind::DetailHeader:
            n.text = index.data().toString();
            break;
        }
        n.children = children(index, records);
        return n;
    }

    const GroupingModel& m_model;
    const QList<int>& m_columns;
};

} // namespace

GridExportData buildExportData(const GroupingModel& model, const QList<int>& columns, const QString& title)
{
    GridExportData data;
    data.title = title;
    for (int c : columns)
        data.columns << exportColumn(model.column(c));
    for (const DetailLevel& level : model.detailLevels()) {
        ExportLevel l{level.name, level.caption, {}};
        for (const GridColumn& c : level.columns) {
            if (c.visible)
                l.columns << exportColumn(c);
        }
        data.levels << l;
    }
    data.rows = Builder(model, columns).children(QModelIndex(), &data.recordCount);
    if (!model.footerSummaries().isEmpty()) {
        for (int c : columns)
            data.footer << model.footerText(c);
    }
    return data;
}

} // namespace cave::ui
