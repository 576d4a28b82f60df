/*
 * Maps band, item and event kinds to their template words by indexing the header's name tables
 * with the enum value, so each table must follow its enum's order. The reverse direction goes
 * through enumFromName.
 */
#include "ReportTypes.h"

namespace cave::report {

QString bandKindName(BandKind kind)
{
    return QLatin1String(names::kBandKinds[int(kind)]);
}

std::optional<BandKind> bandKindFromName(const QString& name)
{
    return enumFromName<BandKind>(names::kBandKinds, name);
}

QString itemKindName(ItemKind kind)
{
    return QLatin1String(names::kItemKinds[int(kind)]);
}

std::optional<ItemKind> itemKindFromName(const QString& name)
{
    return enumFromName<ItemKind>(names::kItemKinds, name);
}

QString eventKindName(EventKind kind)
{
    return QLatin1String(names::kEventKinds[int(kind)]);
}

std::optional<EventKind> eventKindFromName(const QString& name)
{
    return enumFromName<EventKind>(names::kEventKinds, name);
}

} // namespace cave::report
