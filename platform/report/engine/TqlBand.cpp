/*
 * Bands own their printable items, and groups own a header and a footer band. Adding an item
 * points it, and every item nested in its regions, at the band and at the band's owner report.
 */
#include "TqlBand.h"

namespace cave::report {

TqlBand::TqlBand(BandKind kind) : m_kind(kind)
{
}

TqlBand::~TqlBand() = default;

namespace {

void attach(TqlPrintable& item, TqlBand* band, TqlCustomReport* owner)
{
    item.setBand(band);
    item.setOwnerReport(owner);
    if (auto* region = dynamic_cast<TqlRegion*>(&item)) {
        for (const auto& child : region->items())
            attach(*child, band, owner);
    }
}

} // namespace

TqlPrintable* TqlBand::addItem(std::unique_ptr<TqlPrintable> item)
{
    attach(*item, this, ownerReport());
    // Only the added item is marked as belonging to no region; the children of its regions keep
    // their own region.
    item->setRegion(nullptr);
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

TqlGroup::TqlGroup()
    : m_header(std::make_unique<TqlBand>(BandKind::GroupHeader)),
      m_footer(std::make_unique<TqlBand>(BandKind::GroupFooter))
{
    m_header->setGroup(this);
    m_footer->setGroup(this);
    // Both of a group's bands start at height 0.
    m_header->setHeight(0);
    m_footer->setHeight(0);
}

TqlGroup::~TqlGroup() = default;

} // namespace cave::report
