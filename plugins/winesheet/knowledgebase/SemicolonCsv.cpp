/*
 * Reads and writes the knowledge base's ';'-separated text. Loading splits the text into lines,
 * then each line into cells with quotes honoured, and makes every column a text field. Writing
 * walks every row and quotes a cell only where it must.
 */
#include "SemicolonCsv.h"

#include <QDate>

namespace cave::winesheet {

namespace {

// Splits one line into cells, honouring quotes.
QStringList splitLine(const QString& line)
{
    // Example: a;"b;c";"d""e"; gives a, b;c, d"e and an empty last cell. A quote opens a quoted
    // cell only at the start of a cell; anywhere else it is kept as a character.
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == u';') {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    // Dates and date-times are written in ISO form, with milliseconds for date-times; other values
    // use their text form.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODateWithMs);
    QString text = value.toString();
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        text = u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

Status loadSemicolonText(const QString& text, memdata::MemData& table)
{
    // Lines are split on '\n' before any quote is seen, a trailing '\r' is dropped, and lines of
    // only whitespace are removed.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    if (lines.isEmpty())
        return Status::failure(QStringLiteral("No column names in the answer"));
    table.close();
    std::vector<memdata::MemField> fields;
    // Each column is a string of 255, named by its trimmed header cell.
    for (const QString& name : splitLine(lines.takeFirst()))
        fields.emplace_back(name.trimmed(), memdata::FieldType::String, 255);
    table.setFields(std::move(fields));
    table.open();
    for (const QString& line : std::as_const(lines)) {
        QStringList cells = splitLine(line);
        std::vector<QVariant> row;
        // A short line leaves its missing cells null, and cells beyond the header's count are
        // dropped.
        for (int i = 0; i < table.fieldCount(); ++i)
            row.push_back(i < cells.size() ? QVariant(cells.at(i)) : QVariant());
        table.appendLoaded(std::move(row));
    }
    table.endLoad();
    table.first();
    return Status::success();
}

QString semicolonText(memdata::MemData& table, const QStringList& skip)
{
    std::vector<int> columns;
    QStringList header;
    for (int i = 0; i < table.fieldCount(); ++i) {
        // Skipped names match regardless of case.
        if (skip.contains(table.field(i).name, Qt::CaseInsensitive))
            continue;
        columns.push_back(i);
        header << table.field(i).name;
    }
    QString out = header.join(u';') + u'\n';
    for (int pos = 1; pos <= table.recordCount(); ++pos) {
        // This moves the table's current row and leaves it on the last row; an empty table yields
        // the header line alone.
        table.setRecNo(pos);
        QStringList cells;
        for (int i : columns)
            cells << cellText(table.value(i));
        out += cells.join(u';') + u'\n';
    }
    return out;
}

} // namespace cave::winesheet
