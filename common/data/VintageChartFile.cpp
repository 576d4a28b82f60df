/*
 * Loads the vintage chart file into a MemData table and answers star ratings from it.
 * loadVintageChartFile resets the table to the fields of vintageChartFields and passes each line
 * through parseVintageChartLine, appending only the lines it accepts. chartStars locates a row by
 * region, or by region and colour, and maps that year's first score through starsForScore.
 * chartFileStars chains the two on a table of its own, so the file is read again on every call.
 */
#include "VintageChartFile.h"

#include "MemData.h"

#include <QFile>

namespace cave::vintage {

using memdata::FieldType;
using memdata::MemData;
using memdata::MemField;

namespace {

MemField textField(const QString& name, int size)
{
    MemField f;
    f.name = name;
    f.type = FieldType::String;
    f.size = size;
    return f;
}

MemField integerField(const QString& name)
{
    MemField f;
    f.name = name;
    f.type = FieldType::Integer;
    return f;
}

} // namespace

std::vector<QVariant> parseVintageChartLine(const QByteArray& line)
{
    // No quoting is honoured. A ';' inside a label adds a part, and the field-count check then
    // rejects the line.
    QList<QByteArray> parts = line.split(';');
    // A line ending in ';' splits into 76 parts with a blank last one; only that blank part is
    // dropped to get back to 75.
    if (parts.size() == kChartFieldCount + 1 && parts.last().trimmed().isEmpty())
        parts.removeLast(); // trailing separator
    if (parts.size() != kChartFieldCount)
        return {};
    bool regionOk = false;
    bool colourOk = false;
    // The codes are trimmed before toInt, so " 12 " parses. The heading line's field names fail
    // here, which is how that line is skipped.
    const int region = parts[0].trimmed().toInt(&regionOk);
    const int colour = parts[1].trimmed().toInt(&colourOk);
    if (!regionOk || !colourOk)
        return {};
    std::vector<QVariant> values;
    values.reserve(kChartFieldCount);
    values.emplace_back(region);
    values.emplace_back(colour);
    // The label and all 72 year fields are kept as untrimmed UTF-8 text, "*" scores included.
    for (int i = 2; i < kChartFieldCount; ++i)
        values.emplace_back(QString::fromUtf8(parts[i]));
    return values;
}

std::vector<MemField> vintageChartFields()
{
    std::vector<MemField> fields;
    fields.reserve(kChartFieldCount);
    fields.push_back(integerField(QStringLiteral("hg_code_region")));
    fields.push_back(integerField(QStringLiteral("hg_code_couleur")));
    fields.push_back(textField(QStringLiteral("appellation"), 100));
    // Years run newest to oldest, three fields each: 24 years times 3, plus 3 key fields, gives
    // 75. This matches the column order of the file.
    for (int year = kChartNewestYear; year >= kChartOldestYear; --year) {
        const QString y = QString::number(year);
        fields.push_back(textField(y + QStringLiteral("_noteI"), 2));
        fields.push_back(textField(y + QStringLiteral("_garde"), 1));
        // The oldest year's second score is spelled with a small d.
        fields.push_back(
            textField(y + (year == kChartOldestYear ? QStringLiteral("_noted") : QStringLiteral("_noteD")), 2));
    }
    return fields;
}

int loadVintageChartFile(const QString& path, MemData& table)
{
    // The table is emptied and given the chart's fields before the file is opened, so a missing
    // file leaves it empty and closed rather than holding an older chart.
    table.close();
    table.setFields(vintageChartFields());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int loaded = 0;
    bool firstLine = true;
    while (!file.atEnd()) {
        // trimmed() also removes the line end, including a carriage return.
        QByteArray line = file.readLine().trimmed();
        // Only the first line is checked for this three-byte prefix; it is cut so the region code
        // can parse.
        if (firstLine && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        firstLine = false;
        std::vector<QVariant> values = parseVintageChartLine(line);
        if (values.empty())
            continue;
        table.appendLoaded(std::move(values));
        ++loaded;
    }
    // Loading ends before the table is opened, and first() then puts the cursor on the first row.
    table.endLoad();
    table.open();
    table.first();
    return loaded;
}

int chartStars(memdata::MemData& chart, int region, int colour, int year)
{
    if (!chart.isActive())
        return 0;
    // A colour below 1 matches on region alone, so any colour's row for that region can answer.
    const bool found = colour < 1 ? chart.locate({QStringLiteral("hg_code_region")}, {region})
                                  : chart.locate({QStringLiteral("hg_code_region"), QStringLiteral("hg_code_couleur")},
                                                 {region, colour});
    const QString y = QString::number(year);
    // A year outside 1985 to 2008 has no "_garde" column, so it answers 0 instead of reading a
    // field that does not exist.
    if (!found || !chart.hasField(y + QStringLiteral("_garde")))
        return 0;
    bool ok = false;
    // A "*" or blank score fails toInt and counts as 0, which gives no stars. A score of "17"
    // gives 4.
    const int score = chart.asString(y + QStringLiteral("_noteI")).trimmed().toInt(&ok);
    return starsForScore(ok ? score : 0);
}

int chartFileStars(const QString& path, int region, int colour, int year)
{
    // Years before 1984 do not read the file at all. For 1984 the file is read, but no column
    // matches, so the answer is still 0.
    if (year < 1984)
        return 0;
    memdata::MemData chart;
    loadVintageChartFile(path, chart);
    return chartStars(chart, region, colour, year);
}

int starsForScore(int score)
{
    // Each threshold is the lowest score of its band: 18 gives 4 stars, and 10 gives 0.
    if (score >= 19)
        return 5;
    if (score >= 17)
        return 4;
    if (score >= 15)
        return 3;
    if (score >= 13)
        return 2;
    if (score >= 11)
        return 1;
    return 0;
}

} // namespace cave::vintage
