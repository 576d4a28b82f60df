/*
 * Turns a band's designed items into positioned page elements for one print. layout passes each
 * item to evaluate, which fires the item's print event, skips hidden items and dispatches on kind
 * to a layout method. That method builds PageElements whose y is relative to the item's top and
 * records how much the item grew. place then pushes items below a grown item down and enlarges the
 * block. LaidBlock::split cuts a finished block at a page boundary, dividing stretching text only
 * at whole lines. The band name set at the start of layout is stamped on every element built
 * during that call.
 */
#include "BandLayout.h"

#include "Code39.h"
#include "DisplayFormat.h"
#include "TextFitter.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace cave::report {

namespace {

// Tolerance in mm for comparing positions, so tiny rounding differences do not put an item on the
// wrong side of a cut or of a pusher's bottom.
constexpr double kEpsilon = 0.001;

// Decides whether a field value counts as checked. A null value is false, and a non-empty
// checkedValue must equal the trimmed text exactly. A bool value is used as is, and numeric text
// is true when non-zero, so " 0 " is false and "2.5" is true. Any other text is true only if its
// upper-case form is in the word list, so "yes" is true and "no" is false.
bool truthy(const QVariant& v, const QString& checkedValue)
{
    if (v.isNull())
        return false;
    const QString text = v.toString().trimmed();
    if (!checkedValue.isEmpty())
        return text == checkedValue;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok)
        return d != 0;
    static const QStringList yes = {QStringLiteral("TRUE"), QStringLiteral("T"), QStringLiteral("Y"),
                                    QStringLiteral("YES"),  QStringLiteral("O"), QStringLiteral("OUI")};
    return yes.contains(text.toUpper());
}

// Byte-array values are decoded as UTF-8 text; any other value goes through QVariant::toString.
QString plainValueText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace

// ---- blocks ----------------------------------------------------------------------

bool LaidBlock::splittable() const
{
    // A block can be split only when at least one element is marked splittable; an empty block
    // never is.
    return std::any_of(elements.begin(), elements.end(), [](const LaidElement& e) { return e.splittable; });
}

// Elements wholly above the cut go to the first part. Those starting at or below it, unsplittable
// ones and ones without a line height go whole to the rest. A splittable element straddling the
// cut is divided at a line boundary.
std::pair<LaidBlock, LaidBlock> LaidBlock::split(double cut) const
{
    LaidBlock first;
    LaidBlock rest;
    for (const LaidElement& e : elements) {
        const QRectF r = e.element.rect;
        if (r.bottom() <= cut + kEpsilon) {
            first.elements.push_back(e);
        } else if (r.top() >= cut - kEpsilon || !e.splittable || e.element.lineHeight <= 0) {
            rest.elements.push_back(e);
        } else {
            const double lh = e.element.lineHeight;
            const QStringList lines = e.element.text.split(QLatin1Char('\n'));
            const int fit = int(std::floor((cut - r.top()) / lh + kEpsilon));
            // If no line fits, or every line fits, splitting gains nothing, so the whole element
            // moves to the rest.
            if (fit < 1 || fit >= lines.size()) {
                rest.elements.push_back(e);
                continue;
            }
            LaidElement head = e;
            head.element.text = lines.mid(0, fit).join(QLatin1Char('\n'));
            head.element.rect.setHeight(fit * lh);
            first.elements.push_back(head);
            LaidElement tail = e;
            tail.element.text = lines.mid(fit).join(QLatin1Char('\n'));
            tail.element.rect = QRectF(r.left(), r.top() + fit * lh, r.width(), r.height() - fit * lh);
            rest.elements.push_back(tail);
        }
    }
    // The first part is always exactly cut high, even when its elements end above it.
    first.height = cut;
    if (rest.elements.empty())
        return {first, LaidBlock{}};
    // The rest is moved up so its highest element starts at 0. Its height is the remaining
    // designed height below that point, extended to cover the lowest element.
    double offset = rest.elements.front().element.rect.top();
    for (const LaidElement& e : rest.elements)
        offset = std::min(offset, e.element.rect.top());
    for (LaidElement& e : rest.elements)
        e.element.rect.translate(0, -offset);
    rest.height = std::max(0.0, height - offset);
    for (const LaidElement& e : rest.elements)
        rest.height = std::max(rest.height, e.element.rect.bottom());
    return {first, rest};
}

// ---- layout ----------------------------------------------------------------------

BandLayout::BandLayout(TqlReport& report, TextMetrics& metrics, const format::FormatSettings& formats, Fire fire)
    : m_report(report), m_metrics(metrics), m_formats(formats), m_fire(std::move(fire))
{
}

// Item tops are converted to mm and made relative to origin. Horizontal offset starts at 0 because
// only regions pass an x offset down to their children. Items that evaluate rejects leave no
// trace, and place may grow the height.
LaidBlock BandLayout::layout(const std::vector<TqlPrintable*>& items, const QString& bandName, double origin,
                             double height)
{
    m_band = bandName;
    std::vector<LaidItem> laid;
    for (TqlPrintable* item : items) {
        LaidItem li;
        if (evaluate(*item, 0, li)) {
            li.top -= origin;
            laid.push_back(std::move(li));
        }
    }
    LaidBlock block;
    block.height = height;
    block.elements = place(laid, block.height);
    return block;
}

// Items below a stretching item move down by its growth (and by whatever
// moved it); the block grows by as much as its lowest item moved past it.
std::vector<LaidElement> BandLayout::place(std::vector<LaidItem>& items, double& height)
{
    // Items are visited by designed top, ties kept in their given order, so every item that could
    // push one is seen before it.
    std::vector<int> order(items.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return items[a].top < items[b].top; });
    std::vector<double> shift(items.size(), 0.0);
    std::vector<std::pair<double, double>> pushers; // designed bottom, delta below it
    double designedBottom = 0;
    double actualBottom = 0;
    for (int i : order) {
        const LaidItem& it = items[i];
        // An item is pushed by the largest delta of any earlier grown item whose designed bottom
        // is at or above its top; items overlapping a grown item are not moved. A grown item's
        // delta is its own shift plus its growth, so pushes chain: A (top 0, height 10, grown 6)
        // shifts B (top 12) by 6.
        for (const auto& [bottom, delta] : pushers) {
            if (it.top >= bottom - kEpsilon)
                shift[i] = std::max(shift[i], delta);
        }
        if (it.grown > kEpsilon)
            pushers.emplace_back(it.top + it.height, shift[i] + it.grown);
        designedBottom = std::max(designedBottom, it.top + it.height);
        actualBottom = std::max(actualBottom, it.top + shift[i] + it.height + std::max(0.0, it.grown));
    }
    // The block grows by how far the lowest actual bottom passes the lowest designed bottom.
    // Continuing the example with B 5 high, the designed bottom is 17 and the actual bottom 23, so
    // the height gains 6.
    if (actualBottom > designedBottom + kEpsilon)
        height += actualBottom - designedBottom;
    std::vector<LaidElement> out;
    // Elements go from item-relative to block-relative positions in the items' original order;
    // they are moved out of items, which are not to be reused.
    for (int i = 0; i < int(items.size()); ++i) {
        for (LaidElement& e : items[i].elements) {
            e.element.rect.translate(0, items[i].top + shift[i]);
            out.push_back(std::move(e));
        }
    }
    return out;
}

bool BandLayout::evaluate(TqlPrintable& item, double originX, LaidItem& out)
{
    // The print event fires before the visibility check, so a handler can hide the item or change
    // it for this print.
    m_fire(item, EventKind::OnPrint, nullptr);
    if (!item.visible())
        return false;
    // Top and height stay the designed values; any growth is recorded in out.grown instead.
    out.top = mm(item.top());
    out.height = mm(item.height());
    const double x = originX + mm(item.left());
    switch (item.kind()) {
    case ItemKind::Label:
    case ItemKind::DBText:
    case ItemKind::DBCalc:
    case ItemKind::Memo:
    case ItemKind::DBMemo:
    case ItemKind::SystemVariable:
        layoutText(static_cast<TqlCustomText&>(item), x, out);
        break;
    case ItemKind::RichText:
        layoutRichText(static_cast<TqlRichText&>(item), x, out);
        break;
    case ItemKind::Image:
        layoutImage(static_cast<TqlImage&>(item), x, out);
        break;
    case ItemKind::Shape:
        layoutShape(static_cast<TqlShape&>(item), x, out);
        break;
    case ItemKind::Line:
        layoutLine(static_cast<TqlLine&>(item), x, out);
        break;
    case ItemKind::Region:
        layoutRegion(static_cast<TqlRegion&>(item), x, out);
        break;
    case ItemKind::BarCode:
        layoutBarCode(static_cast<TqlBarCode&>(item), x, out);
        break;
    case ItemKind::CheckBox:
        layoutCheckBox(static_cast<TqlCheckBox&>(item), x, out);
        break;
    case ItemKind::SubReport:
        return false; // printed by the generator
    }
    return true;
}

// Every element starts at y 0 relative to its item, with the item's designed size in mm; place and
// split shift it later.
PageElement BandLayout::baseElement(const TqlPrintable& item, ElementKind kind, double x) const
{
    PageElement e;
    e.kind = kind;
    e.name = item.name();
    e.band = m_band;
    e.rect = QRectF(x, 0, mm(item.width()), mm(item.height()));
    return e;
}

QVariant BandLayout::fieldValue(const TqlPrintable& item) const
{
    // An item with no pipeline name reads from its owner report's pipeline; a named one is looked
    // up on the report. With no pipeline the result is an invalid QVariant.
    TqlDBPipeline* pipe = item.dataPipeline().isEmpty()
                              ? (item.ownerReport() ? item.ownerReport()->pipeline() : nullptr)
                              : m_report.findPipeline(item.dataPipeline());
    return pipe ? pipe->GetFieldValue(item.dataField()) : QVariant();
}

QString BandLayout::systemVariableText(const TqlSystemVariable& item)
{
    const int page = m_report.currentPage();
    // Page-count variants emit this mark in place of the total, and PageList::operator[] swaps it
    // for the page count when the page is read back.
    const QString mark(pageCountMark());
    // An invalid print date means the current time when each item is laid out.
    const QDateTime when = m_report.printDateTime().isValid() ? m_report.printDateTime() : QDateTime::currentDateTime();
    const QString fmt = item.GetDisplayFormat();
    switch (item.variable()) {
    case SystemVariableKind::PageNo:
        return QString::number(page);
    case SystemVariableKind::PageCount:
        return mark;
    case SystemVariableKind::PageNoOfCount:
        return reportText(m_report.language(), ReportText::PageOfPages).arg(QString::number(page), mark);
    case SystemVariableKind::PageSetDesc:
        return QStringLiteral("%1/%2").arg(page).arg(mark);
    case SystemVariableKind::Date:
        // Date and Time fall back to fixed default patterns when the item has none; DateTime
        // passes an empty format through.
        return format::formatDateTime(fmt.isEmpty() ? QStringLiteral("ddddd") : fmt, when, m_formats);
    case SystemVariableKind::Time:
        return format::formatDateTime(fmt.isEmpty() ? QStringLiteral("tt") : fmt, when, m_formats);
    case SystemVariableKind::DateTime:
        return format::formatDateTime(fmt, when, m_formats);
    case SystemVariableKind::RecordNo: {
        // RecordNo uses the owner report's pipeline, not the item's named one, and gives empty
        // text when there is no pipeline.
        TqlDBPipeline* pipe = item.ownerReport() ? item.ownerReport()->pipeline() : nullptr;
        return pipe ? QString::number(pipe->recordNo()) : QString();
    }
    }
    return {};
}

QString BandLayout::textOf(TqlCustomText& item)
{
    switch (item.kind()) {
    case ItemKind::Label:
        return static_cast<TqlLabel&>(item).Caption();
    case ItemKind::DBText:
        return format::formatValue(fieldValue(item), item.GetDisplayFormat(), m_formats);
    case ItemKind::DBCalc:
        return format::formatValue(static_cast<TqlDBCalc&>(item).value(), item.GetDisplayFormat(), m_formats);
    case ItemKind::Memo:
        return static_cast<TqlMemo&>(item).Lines().join(QLatin1Char('\n'));
    case ItemKind::DBMemo:
        return plainValueText(fieldValue(item));
    case ItemKind::SystemVariable:
        return systemVariableText(static_cast<TqlSystemVariable&>(item));
    default:
        return {};
    }
}

void BandLayout::layoutText(TqlCustomText& item, double x, LaidItem& out)
{
    QString text = textOf(item);
    // The OnGetText handler sees the computed text and may replace it before it is measured.
    m_fire(item, EventKind::OnGetText, &text);
    PageElement e = baseElement(item, ElementKind::Text, x);
    e.font = item.font();
    e.alignment = item.alignment();
    e.background = item.background();
    auto* memo = dynamic_cast<TqlMemo*>(&item);
    const bool stretches = memo && memo->stretch();
    // Auto-sizing applies only to single-line, non-memo text that elides; the box keeps its
    // designed height, and only its width follows the measured text.
    if (item.autoSize() && !memo && !item.wordWrap() && item.fit() == TextFit::Elide) {
        // The box follows the text (growing away from the alignment side).
        e.text = singleLine(text);
        e.lineHeight = m_metrics.lineHeight(item.font());
        const double w = m_metrics.width(item.font(), e.text);
        // Right alignment keeps the right edge. Center trims or widens both sides by half the
        // difference, so a 40 mm box with 30 mm of text loses 5 mm on each side. Otherwise the
        // left edge stays.
        if (item.alignment() == TextAlignment::Right)
            e.rect.setLeft(e.rect.right() - w);
        else if (item.alignment() == TextAlignment::Center)
            e.rect.adjust((e.rect.width() - w) / 2, 0, -(e.rect.width() - w) / 2, 0);
        else
            e.rect.setWidth(w);
        // Auto-sized text is never splittable.
        out.elements.push_back({std::move(e), false});
        return;
    }
    TextFitRule rule;
    rule.fit = item.fit();
    // Memos always wrap, and only a stretching memo may grow; fitText returns the lines, font and
    // line height actually used.
    rule.wraps = memo || item.wordWrap() || item.fit() == TextFit::Wrap;
    rule.grows = stretches;
    rule.minSize = item.minFontSize();
    const FittedText fitted = fitText(m_metrics, item.font(), text, e.rect.width(), e.rect.height(), rule);
    e.font = fitted.font;
    e.lineHeight = fitted.lineHeight;
    e.text = fitted.lines.join(QLatin1Char('\n'));
    const int lineCount = int(fitted.lines.size());
    // A stretching memo grows to lineCount times the line height and never shrinks below its
    // designed height; the growth is what place uses to push the items below.
    if (stretches) {
        const double needed = lineCount * e.lineHeight;
        if (needed > e.rect.height()) {
            out.grown = needed - e.rect.height();
            e.rect.setHeight(needed);
        }
    }
    // Only a stretching memo with at least two lines is splittable, since split needs a line
    // boundary inside it.
    out.elements.push_back({std::move(e), stretches && lineCount > 1});
}

void BandLayout::layoutRichText(TqlRichText& item, double x, LaidItem& out)
{
    // With a data field the field's value is used as the HTML; otherwise the item's own HTML is
    // used. OnGetText may still change either.
    QString html = item.dataField().isEmpty() ? item.html() : plainValueText(fieldValue(item));
    m_fire(item, EventKind::OnGetText, &html);
    PageElement e = baseElement(item, ElementKind::RichText, x);
    e.font = item.font();
    e.text = html;
    if (item.stretch()) {
        const auto doc = makeRichTextDocument(html, item.font(), e.rect.width());
        // The document height is taken as 1/72-inch units and converted to mm at 25.4 mm per inch.
        const double needed = doc->size().height() * 25.4 / 72.0;
        if (needed > e.rect.height()) {
            out.grown = needed - e.rect.height();
            e.rect.setHeight(needed);
        }
    }
    // Rich text is never splittable, even when it stretched.
    out.elements.push_back({e, false});
}

void BandLayout::layoutImage(TqlImage& item, double x, LaidItem& out)
{
    // Without a picture the item still counts as laid out but adds no element.
    if (!item.hasPicture())
        return;
    PageElement e = baseElement(item, ElementKind::Image, x);
    e.image = item.Picture();
    e.imageSource = item.pictureSource();
    e.sizing = item.sizing();
    out.elements.push_back({e, false});
}

void BandLayout::layoutShape(TqlShape& item, double x, LaidItem& out)
{
    PageElement e = baseElement(item, ElementKind::Shape, x);
    e.shape = item.shapeType();
    e.brush = item.brushColour();
    // With no pen width the pen colour is left invalid, so the element carries no pen colour.
    e.pen = item.penWidth() > 0 ? item.penColour() : QColor();
    e.penWidth = item.penWidth();
    out.elements.push_back({e, false});
}

void BandLayout::layoutLine(TqlLine& item, double x, LaidItem& out)
{
    PageElement e = baseElement(item, ElementKind::Line, x);
    e.linePosition = item.position();
    e.pen = item.penColour();
    e.penWidth = item.penWidth();
    out.elements.push_back({e, false});
}

void BandLayout::layoutRegion(TqlRegion& region, double x, LaidItem& out)
{
    PageElement frame = baseElement(region, ElementKind::Shape, x);
    frame.brush = region.brushColour();
    frame.pen = region.penWidth() > 0 ? region.penColour() : QColor();
    frame.penWidth = region.penWidth();
    // Children are evaluated with the region's x as their origin, and their tops stay relative to
    // the region's top. place stacks them inside the region, and the region grows by however much
    // its children pushed its height. That growth in turn pushes the items below the region in the
    // band.
    std::vector<LaidItem> children;
    for (const auto& child : region.items()) {
        LaidItem li;
        if (evaluate(*child, x, li))
            children.push_back(std::move(li));
    }
    double height = mm(region.height());
    const double designed = height;
    std::vector<LaidElement> inner = place(children, height);
    out.grown = std::max(0.0, height - designed);
    frame.rect.setHeight(height);
    // The frame is emitted only when it has a fill or an outline, and it precedes the children in
    // the element list.
    if (frame.brush.isValid() || frame.pen.isValid())
        out.elements.push_back({frame, false});
    for (LaidElement& e : inner)
        out.elements.push_back(std::move(e));
}

void BandLayout::layoutBarCode(TqlBarCode& item, double x, LaidItem& out)
{
    // A data field overwrites the item's stored data with the current value, so Data() afterwards
    // holds the last printed value.
    if (!item.dataField().isEmpty())
        item.SetData(plainValueText(fieldValue(item)));
    PageElement e = baseElement(item, ElementKind::BarCode, x);
    // Bars are fractions of the symbol width, so they scale to the element's rect; a failed
    // encoding gives no bars.
    const Code39Symbol symbol = encodeCode39(item.Data());
    e.text = symbol.text;
    e.bars = symbol.bars;
    e.pen = item.barColour();
    e.font = item.font();
    e.showText = item.showText();
    e.lineHeight = m_metrics.lineHeight(item.font());
    // When the text is shown, one line height of the box is reserved for it, clamped at 0 when the
    // box is shorter than a line.
    e.barHeight = e.showText ? std::max(0.0, e.rect.height() - e.lineHeight) : e.rect.height();
    out.elements.push_back({e, false});
}

void BandLayout::layoutCheckBox(TqlCheckBox& item, double x, LaidItem& out)
{
    PageElement e = baseElement(item, ElementKind::CheckBox, x);
    // Without a data field the item's own checked state is used; otherwise truthy judges the field
    // value against checkedValue.
    e.checked = item.dataField().isEmpty() ? item.checked() : truthy(fieldValue(item), item.checkedValue());
    e.pen = item.colour();
    e.penWidth = 0.5;
    out.elements.push_back({e, false});
}

} // namespace cave::report
