// The border bridge: the position set as Boolean properties.
#include "qsBridgeObjects.h"
#include "qsBridges.h"

#include "qsErrors.h"

namespace cave::qs {

namespace {

// All four position bits set: 1 | 2 | 4 | 8.
constexpr int kAll = 15;

// Built once, on the first call, and shared by every later call.
const QList<TqsPropRec>& borderRecords()
{
    static const QList<TqsPropRec> records{
        qsClassPropRec("Owner", "TComponent", true),
        qsPropRec("Left", dtBoolean),
        qsPropRec("Top", dtBoolean),
        qsPropRec("Right", dtBoolean),
        qsPropRec("Bottom", dtBoolean),
        qsPropRec("All", dtBoolean),
        qsPropRec("None", dtBoolean),
        qsMethodRec(
            "Create",
            {qsParam("Owner", dtObject, "TComponent"), qsParam("Class", dtClass), qsResult(dtObject, "TqlBorder")},
            TqsPropKind::Constructor),
    };
    return records;
}

// Gives bits in the order left, top, right, bottom. Any other name, All and None included, gives
// 0, which callers read as "not a position".
int positionBit(const QByteArray& name)
{
    static const char* const names[] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        if (qsSameName(name, names[i]))
            return 1 << i;
    }
    return 0;
}

} // namespace

void TqsTppBorderRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTPersistentRTTI::GetPropList(names);
    // The border's own names follow the base class's names.
    qsAppendNames(borderRecords(), names, false);
}

bool TqsTppBorderRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    // The border's own records are searched first, so they shadow any base record of the same
    // name.
    return qsFindPropRec(borderRecords(), name, rec) || TqsTPersistentRTTI::GetPropRec(name, rec);
}

bool TqsTppBorderRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    const auto* border = o.as<TqsBorder>();
    // Owner reads as qsNoHandle once its handle no longer resolves. All is true only when all four
    // bits are set, and None only when none are.
    if (qsSameName(name, "Owner"))
        b.as<TqsHandle>() = TqsObjectTable::resolve(border->owner) ? border->owner : qsNoHandle;
    else if (qsSameName(name, "All"))
        b.as<bool>() = border->positions == kAll;
    else if (qsSameName(name, "None"))
        b.as<bool>() = border->positions == 0;
    else if (const int bit = positionBit(name))
        b.as<bool>() = border->positions & bit;
    else
        return TqsTPersistentRTTI::GetPropValue(o, name, b);
    return true;
}

// Assigning false to All or None changes nothing. A position name sets or clears only its own bit:
// positions 5 (left and right) with Top set true become 7.
bool TqsTppBorderRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    auto* border = o.as<TqsBorder>();
    const bool on = b.as<bool>();
    if (qsSameName(name, "All")) {
        if (on)
            border->positions = kAll;
    } else if (qsSameName(name, "None")) {
        if (on)
            border->positions = 0;
    } else if (const int bit = positionBit(name)) {
        border->positions = on ? border->positions | bit : border->positions & ~bit;
    } else {
        return TqsTPersistentRTTI::SetPropValue(o, name, b);
    }
    return true;
}

// Create takes the owner handle from parameter 0 and hands the new border to qsAdoptObject, which
// returns the handle stored as the result.
bool TqsTppBorderRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    if (!qsSameName(name, "Create"))
        return TqsTPersistentRTTI::CallMethod(o, name, get, p);
    auto border = std::make_unique<TqsBorder>();
    border->owner = p.handle(0);
    // The new border goes into the last position of the list (the result), whatever its length.
    p.setHandle(p.last(), qsAdoptObject(std::move(border)));
    return true;
}

} // namespace cave::qs
