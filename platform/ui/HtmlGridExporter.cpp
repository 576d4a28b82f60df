/*
 * Builds one UTF-8 HTML page from a GridExportData snapshot and writes it to a device in a single
 * call. The page has a header row of column captions, a body made by walking the exported row tree
 * recursively, and a footer row when the footer has cells. Group rows span the whole table and are
 * indented by depth. Each detail level of a record becomes a nested table inside one spanning
 * cell. Writer only holds a reference to the data, so it is built and used inside write() and
 * never kept.
 */
#include "HtmlGridExporter.h"

#include "GridExportData.h"

#include <QIODevice>

namespace cave::ui {

namespace {

// Right alignment wins when both right and centre bits are set; left or no alignment adds no
// attribute. The text is HTML-escaped, so characters such as < and & show as written.
QString cell(const QString& tag, const QString& text, Qt::Alignment alignment)
{
    QString align;
    if (alignment & Qt::AlignRight)
        align = QStringLiteral(" align=\"right\"");
    else if (alignment & Qt::AlignHCenter)
        align = QStringLiteral(" align=\"center\"");
    return QStringLiteral("<%1%2>%3</%1>").arg(tag, align, text.toHtmlEscaped());
}

// The number of cells written follows the column list, not the cells. Header rows (tag th) are
// always left-aligned, whatever alignment the column has.
QString tableRow(const QString& cls, const ExportCells& cells, const QList<ExportColumn>& columns,
                 const QString& tag = QStringLiteral("td"))
{
    QString out = cls.isEmpty() ? QStringLiteral("<tr>") : QStringLiteral("<tr class=\"%1\">").arg(cls);
    for (int i = 0; i < columns.size(); ++i)
        out += cell(tag, cells.text(i), tag == QLatin1String("th") ? Qt::AlignLeft : columns[i].alignment);
    return out + QStringLiteral("</tr>\n");
}

QStringList captions(const QList<ExportColumn>& columns)
{
    QStringList out;
    for (const ExportColumn& c : columns)
        out << c.caption;
    return out;
}

class Writer {
  public:
    explicit Writer(const GridExportData& data) : m_data(data) {}

    QString page() const
    {
        // The title is escaped and put in <title> even when empty; the visible heading below is
        // added only for a non-empty title.
        QString out =
            QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                           "<style>table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 4px}"
                           "th{background:#ddd}.group{background:#e8e8e8;font-weight:bold}"
                           ".groupfooter,.footer{background:#f4f4f4;font-weight:bold}caption{text-align:left;"
                           "font-style:italic}</style>\n</head>\n<body>\n")
                .arg(m_data.title.toHtmlEscaped());
        if (!m_data.title.isEmpty())
            out += QStringLiteral("<h1>%1</h1>\n").arg(m_data.title.toHtmlEscaped());
        out += QStringLiteral("<table>\n<thead>\n") +
               tableRow(QString(), captions(m_data.columns), m_data.columns, QStringLiteral("th"));
        out += QStringLiteral("</thead>\n<tbody>\n");
        // Top-level rows start at depth 0, which gives group captions a 4px indent.
        for (const ExportNode& n : m_data.rows)
            out += node(n, 0);
        out += QStringLiteral("</tbody>\n");
        // A tfoot is written only when the footer has cells, so grids without summaries get no
        // empty footer row.
        if (!m_data.footer.isEmpty())
            out += QStringLiteral("<tfoot>\n") + tableRow(QStringLiteral("footer"), m_data.footer, m_data.columns) +
                   QStringLiteral("</tfoot>\n");
        return out + QStringLiteral("</table>\n</body>\n</html>\n");
    }

  private:
    QString node(const ExportNode& n, int depth) const
    {
        // Group captions are indented 4 + 16 × depth pixels, so depth 2 gives 36px. Their children
        // recurse one level deeper. Group footers and records are not indented. Row kinds not
        // listed here produce no output.
        switch (n.kind) {
        case RowKind::Group: {
            QString out =
                QStringLiteral("<tr class=\"group\"><td colspan=\"%1\" style=\"padding-left:%2px\">%3</td></tr>\n")
                    .arg(m_data.columns.size())
                    .arg(4 + 16 * depth)
                    .arg(n.text.toHtmlEscaped());
            for (const ExportNode& c : n.children)
                out += node(c, depth + 1);
            return out;
        }
        case RowKind::GroupFooter:
            return tableRow(QStringLiteral("groupfooter"), n.cells, m_data.columns);
        case RowKind::Master: {
            QString out = tableRow(QString(), n.cells, m_data.columns);
            // Each child of a record is one detail level, written as its own nested table right
            // after the record's row.
            for (const ExportNode& level : n.children)
                out += detailTable(level);
            return out;
        }
        default:
            return QString();
        }
    }

    QString detailTable(const ExportNode& level) const
    {
        // A level number outside the export's level list drops that whole detail block rather than
        // failing the export.
        if (level.level < 0 || level.level >= m_data.levels.size())
            return QString();
        // Detail rows use their own level's columns for both the header and the cells. Only the
        // outer spanning cell uses the grid's column count.
        const QList<ExportColumn>& columns = m_data.levels[level.level].columns;
        QString out = QStringLiteral("<tr class=\"detail\"><td colspan=\"%1\">\n<table>\n<caption>%2</caption>\n")
                          .arg(m_data.columns.size())
                          .arg(level.text.toHtmlEscaped());
        out += tableRow(QString(), captions(columns), columns, QStringLiteral("th"));
        for (const ExportNode& row : level.children)
            out += tableRow(QString(), row.cells, columns);
        return out + QStringLiteral("</table>\n</td></tr>\n");
    }

    const GridExportData& m_data;
};

} // namespace

OpResult HtmlGridExporter::write(const GridExportData& data, QIODevice& device) const
{
    // The whole page is built in memory first. A write that stores fewer bytes than the page holds
    // is reported as a failure with the device's error text.
    const QByteArray bytes = Writer(data).page().toUtf8();
    if (device.write(bytes) != bytes.size())
        return OpResult::failure(device.errorString());
    return OpResult();
}

} // namespace cave::ui
