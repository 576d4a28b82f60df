/*
 * Holds the out-of-line behaviour of the layout items: upward lookup of the main report, geometry,
 * the running figures of calculated fields, picture handling, the attachment of items to a region,
 * and a factory that makes an empty item for each kind. The owner, band and region pointers set
 * here are what rootReport() and the report's lookups later follow.
 */
#include "TqlComponents.h"

#include "ObjectLifetime.h"
#include "PictureCache.h"
#include "TqlReport.h"

#include <QFileInfo>

#include <limits>

namespace cave::report {

TqlComponent::~TqlComponent()
{
    // Every component reports its own destruction through notifyObjectGone, so the pointers held
    // elsewhere can be dropped.
    notifyObjectGone(this);
}

TqlReport* TqlComponent::rootReport() const
{
    // Walks upward: a main report ends the walk, a child report continues from the sub-report item
    // that holds it, and anything else continues through its owning report; running out of parents
    // answers null.
    const TqlComponent* c = this;
    while (c) {
        if (auto* r = dynamic_cast<const TqlReport*>(c))
            return const_cast<TqlReport*>(r);
        if (auto* child = dynamic_cast<const TqlChildReport*>(c)) {
            c = child->parentItem();
            continue;
        }
        c = c->ownerReport();
    }
    return nullptr;
}

void TqlPrintable::setGeometry(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

// ---- DB calc -------------------------------------------------------------------

QVariant TqlDBCalc::value() const
{
    switch (m_calcKind) {
    case CalcKind::Count:
        return m_count;
    case CalcKind::Sum:
        return m_sum;
    case CalcKind::Min:
        return m_valueCount ? QVariant(m_min) : QVariant();
    case CalcKind::Max:
        return m_valueCount ? QVariant(m_max) : QVariant();
    case CalcKind::Average:
        return m_valueCount ? QVariant(m_sum / m_valueCount) : QVariant();
    }
    return {};
}

void TqlDBCalc::reset()
{
    m_sum = 0;
    m_min = 0;
    m_max = 0;
    m_count = 0;
    m_valueCount = 0;
}

void TqlDBCalc::accumulate(const QVariant& fieldValue)
{
    // Count with no data field counts every record; with a field it counts only records whose
    // value is not null.
    if (m_calcKind == CalcKind::Count) {
        if (dataField().isEmpty() || !fieldValue.isNull())
            ++m_count;
        return;
    }
    // Other kinds skip nulls and values that do not convert to a number, so they touch neither the
    // figures nor the count.
    if (fieldValue.isNull())
        return;
    bool ok = false;
    const double v = fieldValue.toDouble(&ok);
    if (!ok)
        return;
    m_sum += v;
    // The first accepted value sets both limits, because m_min and m_max start at 0 and a plain
    // comparison would keep 0 for all-positive data.
    if (m_valueCount == 0 || v < m_min)
        m_min = v;
    if (m_valueCount == 0 || v > m_max)
        m_max = v;
    ++m_valueCount;
    ++m_count;
}

// ---- image ---------------------------------------------------------------------

bool TqlImage::LoadPicture(const QString& file)
{
    const QImage img = cachedPicture(file);
    if (img.isNull()) {
        ClearPicture();
        return false;
    }
    m_picture = img;
    // Only the file name, without its folder, is kept as the source.
    m_source = QFileInfo(file).fileName();
    return true;
}

void TqlImage::SetPicture(const QImage& picture, const QString& source)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        ClearPicture();
        return;
    }
    m_picture = picture;
    m_source = source;
}

void TqlImage::ClearPicture()
{
    m_picture = QImage();
    m_source.clear();
}

// ---- region, sub-report ------------------------------------------------------------

TqlPrintable* TqlRegion::addItem(std::unique_ptr<TqlPrintable> item)
{
    // The band and owner come from the region as it stands now; adoptItem re-sets them when the
    // region is adopted into a band.
    item->setRegion(this);
    item->setBand(band());
    item->setOwnerReport(ownerReport());
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

// The child report is built with this item as its parent, which rootReport() follows upward.
TqlSubReport::TqlSubReport() : m_report(std::make_unique<TqlChildReport>(this))
{
}

TqlSubReport::~TqlSubReport() = default;

std::unique_ptr<TqlPrintable> createItem(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label:
        return std::make_unique<TqlLabel>();
    case ItemKind::DBText:
        return std::make_unique<TqlDBText>();
    case ItemKind::DBCalc:
        return std::make_unique<TqlDBCalc>();
    case ItemKind::Memo:
        return std::make_unique<TqlMemo>();
    case ItemKind::DBMemo:
        return std::make_unique<TqlDBMemo>();
    case ItemKind::RichText:
        return std::make_unique<TqlRichText>();
    case ItemKind::Image:
        return std::make_unique<TqlImage>();
    case ItemKind::Shape:
        return std::make_unique<TqlShape>();
    case ItemKind::Line:
        return std::make_unique<TqlLine>();
    case ItemKind::Region:
        return std::make_unique<TqlRegion>();
    case ItemKind::BarCode:
        return std::make_unique<TqlBarCode>();
    case ItemKind::SystemVariable:
        return std::make_unique<TqlSystemVariable>();
    case ItemKind::CheckBox:
        return std::make_unique<TqlCheckBox>();
    case ItemKind::SubReport:
        return std::make_unique<TqlSubReport>();
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

} // namespace cave::report
