/*
 * Serialises a ReportDocument's pages in two forms: JSON, built whole by toJson or streamed page
 * by page by writeJson, and one text line per element by toText, while texts collects the plain
 * texts. Both JSON paths share headJson for the document fields and pageJson/elementJson for each
 * page, so they carry the same keys. writeJson joins those pieces by hand into the same shape.
 * Every box coordinate and font size goes through round2, so dumps stay stable to two decimals.
 * Pages come from the PageList one at a time, as decoded copies.
 */
#include "PageModel.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace cave::report {

namespace {

double round2(double v)
{
    // Rounds to hundredths, half away from zero, e.g. 3.14159 → 314.159 → 314 → 3.14.
    const double r = std::round(v * 100.0) / 100.0;
    // A small negative such as -0.004 rounds to -0.0, which compares equal to 0 and is replaced by
    // +0 so dumps never show "-0.00".
    return r == 0 ? 0 : r; // no "-0"
}

QString num(double v)
{
    // Fixed two decimals after rounding, so 3 prints as "3.00".
    return QString::number(round2(v), 'f', 2);
}

QString colourText(const QColor& c)
{
    // Valid colours print as "#rrggbb" with alpha dropped, and invalid ones (no fill, no outline)
    // as "none".
    return c.isValid() ? c.name(QColor::HexRgb) : QStringLiteral("none");
}

QString kindWord(ElementKind k)
{
    // Indexes the name table by the enum's value, so the table's order must match the enum's
    // numbering, Text = 0 to CheckBox = 6.
    return QLatin1String(kElementKindNames[int(k)]);
}

QJsonObject fontJson(const ReportFont& f)
{
    QJsonObject o;
    o[QStringLiteral("family")] = f.family;
    o[QStringLiteral("size")] = round2(f.size);
    // Style flags are written only when set, so a missing key means false.
    if (f.bold)
        o[QStringLiteral("bold")] = true;
    if (f.italic)
        o[QStringLiteral("italic")] = true;
    if (f.underline)
        o[QStringLiteral("underline")] = true;
    o[QStringLiteral("colour")] = colourText(f.colour);
    return o;
}

QJsonObject elementJson(const PageElement& e)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = kindWord(e.kind);
    o[QStringLiteral("name")] = e.name;
    o[QStringLiteral("band")] = e.band;
    o[QStringLiteral("x")] = round2(e.rect.x());
    o[QStringLiteral("y")] = round2(e.rect.y());
    o[QStringLiteral("w")] = round2(e.rect.width());
    o[QStringLiteral("h")] = round2(e.rect.height());
    // Only the fields named below are written: lineHeight, penWidth, barHeight, showText and the
    // bars' positions do not appear, only the bar count.
    switch (e.kind) {
    case ElementKind::Text:
    case ElementKind::RichText:
        o[QStringLiteral("text")] = e.text;
        o[QStringLiteral("font")] = fontJson(e.font);
        o[QStringLiteral("align")] = QLatin1String(names::kTextAlignments[int(e.alignment)]);
        // Text background appears only when valid, whereas shape brush and pen are always written,
        // as "none" when invalid.
        if (e.background.isValid())
            o[QStringLiteral("background")] = colourText(e.background);
        break;
    case ElementKind::Image:
        o[QStringLiteral("source")] = e.imageSource;
        // The decoded picture's pixel size, [0, 0] for a null image.
        o[QStringLiteral("pixels")] = QJsonArray{e.image.width(), e.image.height()};
        o[QStringLiteral("sizing")] = QLatin1String(names::kImageSizings[int(e.sizing)]);
        break;
    case ElementKind::Shape:
        o[QStringLiteral("shape")] = QLatin1String(names::kShapeTypes[int(e.shape)]);
        o[QStringLiteral("brush")] = colourText(e.brush);
        o[QStringLiteral("pen")] = colourText(e.pen);
        break;
    case ElementKind::Line:
        o[QStringLiteral("position")] = QLatin1String(names::kLinePositions[int(e.linePosition)]);
        o[QStringLiteral("pen")] = colourText(e.pen);
        break;
    case ElementKind::BarCode:
        o[QStringLiteral("data")] = e.text;
        o[QStringLiteral("bars")] = int(e.bars.size());
        break;
    case ElementKind::CheckBox:
        o[QStringLiteral("checked")] = e.checked;
        break;
    }
    return o;
}

QString quoted(const QString& s)
{
    QString t = s;
    // Backslashes are escaped first so the backslashes added for quotes and newlines are not
    // doubled again, e.g. a"b → "a\"b".
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('"'), QLatin1String("\\\""));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Builds the last field of a toText line, what the element shows.
QString elementDetail(const PageElement& e)
{
    switch (e.kind) {
    case ElementKind::Text:
    case ElementKind::RichText:
        return quoted(e.text);
    case ElementKind::Image:
        // An empty source prints as "-", e.g. "- 40x30".
        return QStringLiteral("%1 %2x%3")
            .arg(e.imageSource.isEmpty() ? QStringLiteral("-") : e.imageSource)
            .arg(e.image.width())
            .arg(e.image.height());
    case ElementKind::Shape:
        return QStringLiteral("%1 %2").arg(QLatin1String(names::kShapeTypes[int(e.shape)]), colourText(e.brush));
    case ElementKind::Line:
        return QLatin1String(names::kLinePositions[int(e.linePosition)]);
    case ElementKind::BarCode:
        return QStringLiteral("%1 bars=%2").arg(quoted(e.text)).arg(e.bars.size());
    case ElementKind::CheckBox:
        return e.checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    // Reached only by a value outside the enum, and then the detail is empty.
    return {};
}

} // namespace

namespace {

// Document-level fields shared by toJson and writeJson, so both dumps agree on them.
QJsonObject headJson(const ReportDocument& d)
{
    QJsonObject root;
    root[QStringLiteral("format")] = QStringLiteral("corkhaven-page-model");
    root[QStringLiteral("version")] = 1;
    root[QStringLiteral("report")] = d.reportName;
    // The title key is left out when empty, not written as "".
    if (!d.title.isEmpty())
        root[QStringLiteral("title")] = d.title;
    root[QStringLiteral("pageWidth")] = round2(d.pageSize.width());
    root[QStringLiteral("pageHeight")] = round2(d.pageSize.height());
    root[QStringLiteral("pageCount")] = d.pageCount();
    return root;
}

QJsonObject pageJson(const Page& p)
{
    QJsonArray elements;
    for (const PageElement& e : p.elements)
        elements.append(elementJson(e));
    QJsonObject po;
    po[QStringLiteral("number")] = p.number;
    po[QStringLiteral("elements")] = elements;
    return po;
}

} // namespace

QJsonDocument ReportDocument::toJson() const
{
    QJsonObject root = headJson(*this);
    QJsonArray pageArray;
    for (const Page& p : pages)
        pageArray.append(pageJson(p));
    root[QStringLiteral("pages")] = pageArray;
    return QJsonDocument(root);
}

// The head is serialised indented, cut before its last '}' and trimmed. The "pages" array is then
// opened by hand, each page object is appended, and the array and root are closed. Pages are not
// re-indented to their nesting depth, and "pages" ends up after the head's keys rather than in
// QJsonObject's sorted key order. Only one page is serialised at a time.
bool ReportDocument::writeJson(const std::function<bool(const QByteArray&)>& write) const
{
    QByteArray head = QJsonDocument(headJson(*this)).toJson(QJsonDocument::Indented);
    // E.g. "{\n    ...\"version\": 1\n}\n" is cut to "...\"version\": 1\n", and trimming leaves no
    // trailing newline before the comma.
    head.truncate(head.lastIndexOf('}')); // the closing brace
    if (!write(head.trimmed() + ",\n    \"pages\": [\n"))
        return false;
    bool first = true;
    for (const Page& p : pages) {
        const QByteArray page = QJsonDocument(pageJson(p)).toJson(QJsonDocument::Indented).trimmed();
        // A separator goes before every page except the first, so no trailing comma is written.
        if (!write(first ? page : ",\n" + page))
            return false;
        first = false;
    }
    // With no pages, this closes an empty array.
    return write("\n    ]\n}\n");
}

QString ReportDocument::toText() const
{
    QString out;
    for (const Page& p : pages) {
        for (const PageElement& e : p.elements) {
            // Gives, e.g., "p1 text title 10.00,20.00 50.00x5.00 \"Hello\"", where an unnamed
            // element prints "-" for its name.
            out += QStringLiteral("p%1 %2 %3 %4,%5 %6x%7 %8\n")
                       .arg(p.number)
                       .arg(kindWord(e.kind), e.name.isEmpty() ? QStringLiteral("-") : e.name)
                       .arg(num(e.rect.x()), num(e.rect.y()), num(e.rect.width()), num(e.rect.height()))
                       .arg(elementDetail(e));
        }
    }
    return out;
}

QStringList ReportDocument::texts() const
{
    QStringList all;
    for (const Page& p : pages) {
        for (const PageElement& e : p.elements) {
            // Only plain Text elements count, not rich text or bar code data, and a multi-line
            // text stays one string joined with '\n'.
            if (e.kind == ElementKind::Text)
                all << e.text;
        }
    }
    return all;
}

} // namespace cave::report
