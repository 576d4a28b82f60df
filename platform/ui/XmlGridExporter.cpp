/*
 * Writes a grid export as indented XML with QXmlStreamWriter. Writer walks the export tree
 * recursively. It writes a grid root carrying the title and record count, then the column list,
 * then a rows element nesting groups, records and summaries as the tree nests them, and finally an
 * optional footer. A record's cells follow the grid columns, while the records of its detail
 * levels follow that level's own columns. Write errors are checked once, after the whole document.
 */
#include "XmlGridExporter.h"

#include "GridExportData.h"

#include <QIODevice>
#include <QXmlStreamWriter>

namespace cave::ui {

namespace {

void writeColumns(QXmlStreamWriter& xml, const QList<ExportColumn>& columns)
{
    for (const ExportColumn& c : columns) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("id"), c.id);
        xml.writeAttribute(QStringLiteral("caption"), c.caption);
        xml.writeEndElement();
    }
}

void writeCellList(QXmlStreamWriter& xml, const ExportCells& cells, const QList<ExportColumn>& columns)
{
    // Loops over the columns, not the cells, so each row has one cell element per column, matched
    // to its cell by position.
    for (int i = 0; i < columns.size(); ++i) {
        xml.writeStartElement(QStringLiteral("cell"));
        // Each cell names its column by id, so a reader need not rely on element order.
        xml.writeAttribute(QStringLiteral("column"), columns[i].id);
        xml.writeCharacters(cells.text(i));
        xml.writeEndElement();
    }
}

void writeCells(QXmlStreamWriter& xml, const QString& element, const ExportCells& cells,
                const QList<ExportColumn>& columns)
{
    xml.writeStartElement(element);
    writeCellList(xml, cells, columns);
    xml.writeEndElement();
}

class Writer {
  public:
    Writer(const GridExportData& data, QXmlStreamWriter& xml) : m_data(data), m_xml(xml) {}

    void document()
    {
        // Indents the output so that nested groups and details read as a tree.
        m_xml.setAutoFormatting(true);
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("grid"));
        m_xml.writeAttribute(QStringLiteral("title"), m_data.title);
        m_xml.writeAttribute(QStringLiteral("records"), QString::number(m_data.recordCount));
        m_xml.writeStartElement(QStringLiteral("columns"));
        writeColumns(m_xml, m_data.columns);
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("rows"));
        for (const ExportNode& n : m_data.rows)
            node(n);
        m_xml.writeEndElement();
        // The footer element appears only when the export has footer cells.
        if (!m_data.footer.isEmpty())
            writeCells(m_xml, QStringLiteral("footer"), m_data.footer, m_data.columns);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

  private:
    void node(const ExportNode& n)
    {
        switch (n.kind) {
        case RowKind::Group:
            // A group element encloses its children, so nested groups become nested elements.
            m_xml.writeStartElement(QStringLiteral("group"));
            m_xml.writeAttribute(QStringLiteral("caption"), n.text);
            for (const ExportNode& c : n.children)
                node(c);
            m_xml.writeEndElement();
            break;
        case RowKind::GroupFooter:
            // Summaries use the grid columns, like the records beside them.
            writeCells(m_xml, QStringLiteral("summary"), n.cells, m_data.columns);
            break;
        case RowKind::Master:
            record(n);
            break;
        // Other node kinds write nothing.
        default:
            break;
        }
    }

    void record(const ExportNode& n)
    {
        m_xml.writeStartElement(QStringLiteral("record"));
        writeCellList(m_xml, n.cells, m_data.columns);
        // Detail levels go inside their master's record element, after its cells.
        for (const ExportNode& level : n.children)
            detail(level);
        m_xml.writeEndElement();
    }

    void detail(const ExportNode& level)
    {
        // A detail node with an unknown level index writes no detail element at all.
        if (level.level < 0 || level.level >= m_data.levels.size())
            return;
        const ExportLevel& l = m_data.levels[level.level];
        m_xml.writeStartElement(QStringLiteral("detail"));
        m_xml.writeAttribute(QStringLiteral("level"), l.name);
        m_xml.writeAttribute(QStringLiteral("caption"), l.caption);
        for (const ExportNode& row : level.children)
            writeCells(m_xml, QStringLiteral("record"), row.cells, l.columns);
        m_xml.writeEndElement();
    }

    const GridExportData& m_data;
    QXmlStreamWriter& m_xml;
};

} // namespace

OpResult XmlGridExporter::write(const GridExportData& data, QIODevice& device) const
{
    QXmlStreamWriter xml(&device);
    Writer(data, xml).document();
    // The stream writer records an error when writing to the device fails. The message then comes
    // from the device.
    if (xml.hasError())
        return OpResult::failure(device.errorString());
    return OpResult();
}

} // namespace cave::ui
