/*
 * Builds a GridExportData snapshot by walking the grouping model from its root, and holds the cell
 * rows that exporters read. Builder turns each model row into an ExportNode. Record rows keep raw
 * values with one CellFormat shared for the exported columns, and detail rows get one format per
 * detail table, cached by column list. Group footers and the grid footer become summary cells of
 * texts, numbers and pictures. ExportCells formats a record's text only when asked, through
 * exportText with the format's locale; summary and plain cells return their stored texts. Detail
 * header rows and their subtrees are left out, and recordCount counts record rows at every depth.
 */
#include "GridExportData.h"

#include "GroupingModel.h"
#include "ValueCompare.h"
#include "ValueFormat.h"

#include <QHash>

namespace cave::ui {

ExportCells::ExportCells(QVariantList values, std::shared_ptr<const CellFormat> format)
    : m_values(std::move(values)), m_format(std::move(format))
{
}

ExportCells::ExportCells(QStringList texts) : m_texts(std::move(texts))
{
}

ExportCells::ExportCells(QStringList texts, QVariantList values, QStringList pictures)
    : m_values(std::move(values)), m_texts(std::move(texts)), m_pictures(std::move(pictures))
{
}

// A null value, including any index past the stored values, gives no number. Without a format,
// only numeric values count, carrying the summary's picture. With a format, numberOfCell decides
// from the cell's column.
std::optional<CellNumber> ExportCells::number(qsizetype i) const
{
    const QVariant v = value(i);
    if (v.isNull())
        return std::nullopt;
    if (!m_format)
        return isNumericValue(v) ? std::optional<CellNumber>({v.toDouble(), m_pictures.value(i), {}}) : std::nullopt;
    if (i >= m_format->columns.size())
        return std::nullopt;
    return numberOfCell(m_format->columns[i], v);
}

// An index outside the row gives an empty text in both modes, since QStringList::value returns
// one.
QString ExportCells::text(qsizetype i) const
{
    if (!m_format)
        return m_texts.value(i);
    if (i < 0 || i >= m_values.size() || i >= m_format->columns.size())
        return QString();
    return exportText(m_format->columns[i], m_values[i], m_format->locale);
}

bool ExportCells::hasText(qsizetype i) const
{
    if (!m_format)
        return !m_texts.value(i).isEmpty();
    if (i < 0 || i >= m_values.size() || i >= m_format->columns.size())
        return false;
    return hasExportText(m_format->columns[i], m_values[i], m_format->locale);
}

// Formatted rows build one text per value, in column order.
QStringList ExportCells::texts() const
{
    if (!m_format)
        return m_texts;
    QStringList out;
    out.reserve(m_values.size());
    for (qsizetype i = 0; i < m_values.size(); ++i)
        out << text(i);
    return out;
}

namespace {

// Only the horizontal part of the alignment is kept; for example, AlignRight | AlignVCenter
// becomes AlignRight.
ExportColumn exportColumn(const GridColumn& c)
{
    return {c.id(), c.caption, c.alignment & Qt::AlignHorizontal_Mask, c.width};
}

// Holds references to the model and the column list, so it must not outlive the call that made it;
// buildExportData keeps both alive while it runs.
class Builder {
  public:
    Builder(const GroupingModel& model, const QList<int>& columns) : m_model(model), m_columns(columns)
    {
        // The column copies follow export order, so cell i of every record row belongs to the i-th
        // exported column.
        auto master = std::make_shared<CellFormat>();
        for (int c : columns)
            master->columns << model.column(c);
        m_master = master;
    }

    // Children are built in row order, each with its whole subtree through node. records is raised
    // once per record row found anywhere below parent.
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

    // One cell per exported column: its text, and the number behind it when one summary fills it.
    template <typename Text, typename Number> ExportCells summaryCells(Text text, Number number) const
    {
        QStringList texts;
        QVariantList values;
        QStringList pictures;
        // Texts, values and pictures stay aligned: a cell with no number gets a null value and an
        // empty picture.
        for (int c : m_columns) {
            texts << text(c);
            const std::optional<CellNumber> n = number(c);
            values << (n ? QVariant(n->value) : QVariant());
            pictures << (n ? n->picture : QString());
        }
        return ExportCells(std::move(texts), std::move(values), std::move(pictures));
    }

  private:
    ExportNode node(const QModelIndex& index, int* records) const
    {
        ExportNode n;
        n.kind = m_model.rowKind(index);
        switch (n.kind) {
        case RowKind::Master: {
            ++*records;
            QVariantList values;
            values.reserve(m_columns.size());
            for (int c : m_columns)
                values << index.siblingAtColumn(c).data(RawValueRole);
            n.cells = ExportCells(std::move(values), m_master);
            break;
        }
        case RowKind::GroupFooter:
            n.cells = summaryCells([&](int c) { return index.siblingAtColumn(c).data().toString(); },
                                   [&](int c) { return m_model.groupFooterNumber(index.siblingAtColumn(c)); });
            break;
        case RowKind::Detail: {
            n.level = index.data(DetailLevelRole).toInt();
            // Values are read by field name, in the order of the table's visible columns, matching
            // the format's columns.
            const std::shared_ptr<const CellFormat> format = detailFormat(m_model.rowColumns(index));
            QVariantList values;
            for (const GridColumn& c : format->columns)
                values << m_model.fieldValue(index, c.fieldName);
            n.cells = ExportCells(std::move(values), format);
            break;
        }
        case RowKind::Level:
            n.level = index.data(DetailLevelRole).toInt();
            n.text = index.data().toString();
            break;
        case RowKind::Group:
        case RowKind::DetailHeader:
            n.text = index.data().toString();
            break;
        }
        // Every row's children are walked too, records included, so a record with detail rows
        // carries them as its children.
        n.children = children(index, records);
        return n;
    }

    // One format per detail table, its visible columns only.
    std::shared_ptr<const CellFormat> detailFormat(const QList<GridColumn>* columns) const
    {
        // Keyed by the address of the column list, so all rows of one detail table share a format.
        // operator[] inserts an empty entry, which the null check then fills. The cache is mutable
        // because it fills from const calls.
        std::shared_ptr<const CellFormat>& format = m_details[columns];
        if (!format) {
            auto made = std::make_shared<CellFormat>();
            for (const GridColumn& c : *columns) {
                if (c.visible)
                    made->columns << c;
            }
            format = made;
        }
        return format;
    }

    const GroupingModel& m_model;
    const QList<int>& m_columns;
    std::shared_ptr<const CellFormat> m_master;
    mutable QHash<const QList<GridColumn>*, std::shared_ptr<const CellFormat>> m_details;
};

} // namespace

// Level columns keep only visible ones, as detailFormat does, so their headers line up with the
// detail cells. The footer stays empty unless the model has footer summaries.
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
    // The builder lives until the function returns, so its references to model and columns stay
    // valid throughout.
    const Builder builder(model, columns);
    data.rows = builder.children(QModelIndex(), &data.recordCount);
    if (!model.footerSummaries().isEmpty())
        data.footer = builder.summaryCells([&](int c) { return model.footerText(c); },
                                           [&](int c) { return model.footerNumber(c); });
    return data;
}

} // namespace cave::ui
