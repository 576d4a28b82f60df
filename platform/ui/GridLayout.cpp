/*
 * Converts a GridLayout to INI text and back, and to and from files. The main section holds a
 * format tag, a version, the grouping, the sort and the list of level names. The columns, each
 * level's columns and both summary lists each get their own section, with a Count and entries
 * numbered from 0 whose fields are joined by '|'. Filters are stored one key per column id.
 * Reading checks the header first and then skips malformed, out-of-range or repeated entries
 * instead of failing, so a damaged file still loads in part.
 */
#include "GridLayout.h"

#include "CheckedWrite.h"
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace cave::ui {

using cave::ini::IniFile;

namespace {

const QString kMain = QStringLiteral("GridLayout");
const QString kColumns = QStringLiteral("Columns");
const QString kFilter = QStringLiteral("Filter");
const QString kFooter = QStringLiteral("FooterSummaries");
const QString kGroupSums = QStringLiteral("GroupSummaries");
const QString kLevelPrefix = QStringLiteral("Level.");
const QString kFormat = QStringLiteral("CorkhavenGrid");
const QChar kSep = QLatin1Char('|');
// Bounds a stored file is held to; a count beyond them is cut there.
constexpr int kMaxEntries = 500;
// A stored width outside 0..5000 drops the column entry.
constexpr int kMaxWidth = 5000;

int boundedCount(const IniFile& ini, const QString& section)
{
    // A missing or negative Count reads as 0; a Count of 9999 reads only the first 500 entries.
    return std::clamp(ini.readInteger(section, QStringLiteral("Count"), 0), 0, kMaxEntries);
}

void writeColumns(IniFile& ini, const QString& section, const QList<GridLayout::Column>& columns)
{
    ini.writeInteger(section, QStringLiteral("Count"), int(columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        const GridLayout::Column& c = columns[i];
        // Each entry is id, width and a visibility flag, for example "Name|120|1".
        ini.writeString(section, QString::number(i),
                        c.id + kSep + QString::number(c.width) + kSep +
                            (c.visible ? QLatin1Char('1') : QLatin1Char('0')));
    }
}

QList<GridLayout::Column> readColumns(const IniFile& ini, const QString& section)
{
    QList<GridLayout::Column> columns;
    QStringList seen;
    const int n = boundedCount(ini, section);
    for (int i = 0; i < n; ++i) {
        const QStringList parts = ini.readString(section, QString::number(i), QString()).split(kSep);
        bool widthRead = false;
        // value(1) yields an empty string when the field is missing, so toInt fails instead of
        // indexing out of range.
        const int width = parts.value(1).toInt(&widthRead);
        // An entry is skipped when it has fewer than three fields, an empty id, an unreadable or
        // out-of-range width, or an id already seen ignoring case; the first occurrence wins.
        if (parts.size() < 3 || parts[0].isEmpty() || !widthRead || width < 0 || width > kMaxWidth ||
            seen.contains(parts[0], Qt::CaseInsensitive))
            continue;
        seen << parts[0];
        // Any third field other than "0" counts as visible.
        columns.append({parts[0], width, parts[2] != QLatin1String("0")});
    }
    return columns;
}

void writeSummaries(IniFile& ini, const QString& section, const QList<SummaryItem>& items)
{
    ini.writeInteger(section, QStringLiteral("Count"), int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const SummaryItem& s = items[i];
        ini.writeString(section, QString::number(i),
                        s.field + kSep + summaryKindName(s.kind) + kSep + s.format + kSep + s.column);
    }
}

QList<SummaryItem> readSummaries(const IniFile& ini, const QString& section)
{
    QList<SummaryItem> items;
    const int n = boundedCount(ini, section);
    for (int i = 0; i < n; ++i) {
        const QStringList parts = ini.readString(section, QString::number(i), QString()).split(kSep);
        SummaryItem item;
        // An entry with an unknown kind name, an empty field or fewer than four fields is dropped.
        if (parts.size() < 4 || parts[0].isEmpty() || !summaryKindFromName(parts[1], &item.kind))
            continue;
        item.field = parts[0];
        item.format = parts[2];
        item.column = parts[3];
        items.append(item);
    }
    return items;
}

void writeMain(IniFile& ini, const GridLayout& layout)
{
    ini.writeString(kMain, QStringLiteral("Format"), kFormat);
    ini.writeInteger(kMain, QStringLiteral("Version"), GridLayout::kVersion);
    // The grouping is comma-joined; reading splits on commas and skips empty parts, so an empty
    // grouping reads back as none.
    ini.writeString(kMain, QStringLiteral("GroupBy"), layout.grouping.join(QLatin1Char(',')));
    ini.writeString(kMain, QStringLiteral("SortColumn"), layout.sortColumn);
    ini.writeString(kMain, QStringLiteral("SortOrder"),
                    layout.sortOrder == Qt::DescendingOrder ? QStringLiteral("Descending")
                                                            : QStringLiteral("Ascending"));
    QStringList levels;
    for (const GridLayout::Level& l : layout.levels)
        levels << l.name;
    // Only these names are read back; each level's columns live in section "Level.<name>", and a
    // level section not named here is ignored.
    ini.writeString(kMain, QStringLiteral("Levels"), levels.join(QLatin1Char(',')));
}

QString checkHeader(const IniFile& ini)
{
    // The checks run in order: format tag, version at least 1, version no newer than kVersion.
    // Each failure returns a language key, and a header that passes all three returns an empty
    // string.
    if (ini.readString(kMain, QStringLiteral("Format"), QString()) != kFormat)
        return QStringLiteral("GridLayoutNotALayout");
    const int version = ini.readInteger(kMain, QStringLiteral("Version"), 0);
    if (version < 1)
        return QStringLiteral("GridLayoutNoVersion");
    if (version > GridLayout::kVersion)
        return QStringLiteral("GridLayoutNewer");
    return QString();
}

} // namespace

QByteArray layoutToText(const GridLayout& layout)
{
    IniFile ini = IniFile::fromText(QByteArray());
    writeMain(ini, layout);
    writeColumns(ini, kColumns, layout.columns);
    for (auto it = layout.filters.cbegin(); it != layout.filters.cend(); ++it) {
        // Filters are stored trimmed, and blank ones are not written at all.
        if (!it.value().trimmed().isEmpty())
            ini.writeString(kFilter, it.key(), it.value().trimmed());
    }
    // The summary sections are written only when hasSummaries is set; reading derives hasSummaries
    // from whether either section exists, so the flag round-trips.
    if (layout.hasSummaries) {
        writeSummaries(ini, kFooter, layout.footerSummaries);
        writeSummaries(ini, kGroupSums, layout.groupSummaries);
    }
    for (const GridLayout::Level& l : layout.levels) {
        writeColumns(ini, kLevelPrefix + l.name, l.columns);
    }
    return ini.toText();
}

LayoutRead layoutFromText(const QByteArray& text)
{
    const IniFile ini = IniFile::fromText(text);
    LayoutRead read;
    read.error = checkHeader(ini);
    // On a header error the layout stays default-built and only the error is returned.
    if (!read.ok())
        return read;
    GridLayout& l = read.layout;
    const QString groups = ini.readString(kMain, QStringLiteral("GroupBy"), QString());
    l.grouping = groups.split(QLatin1Char(','), Qt::SkipEmptyParts);
    l.sortColumn = ini.readString(kMain, QStringLiteral("SortColumn"), QString());
    // Anything other than "Descending" reads as ascending, including a missing key.
    l.sortOrder = ini.readString(kMain, QStringLiteral("SortOrder"), QString()) == QLatin1String("Descending")
                      ? Qt::DescendingOrder
                      : Qt::AscendingOrder;
    l.columns = readColumns(ini, kColumns);
    for (const QString& key : ini.keys(kFilter))
        l.filters.insert(key, ini.readString(kFilter, key, QString()));
    l.hasSummaries = ini.sectionExists(kFooter) || ini.sectionExists(kGroupSums);
    l.footerSummaries = readSummaries(ini, kFooter);
    l.groupSummaries = readSummaries(ini, kGroupSums);
    const QString levels = ini.readString(kMain, QStringLiteral("Levels"), QString());
    for (const QString& name : levels.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A listed level with no section reads as a level with no columns, because its Count is 0.
        l.levels.append({name, readColumns(ini, kLevelPrefix + name)});
    }
    return read;
}

OpResult saveLayoutFile(const QString& path, const GridLayout& layout)
{
    return writeFileWhole(path, layoutToText(layout));
}

LayoutRead loadLayoutFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reports the system's reason; format problems come from
    // checkHeader.
    if (!file.open(QIODevice::ReadOnly)) {
        LayoutRead read;
        read.error = file.errorString();
        return read;
    }
    return layoutFromText(file.readAll());
}

} // namespace cave::ui
