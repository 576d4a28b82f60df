// The list bridge.
#include "qsBridges.h"
#include "qsErrors.h"
#include "qsListObjects.h"

namespace cave::qs {

namespace {

const QList<TqsPropRec>& listRecords()
{
    static const QList<TqsPropRec> records{
        qsPropRec("Count", dtInteger, true),
        qsDefaultRec(qsMethodRec("Items", {qsParam("Index", dtInteger), qsResult(dtObject, "TObject")},
                                 TqsPropKind::AccessSpecifier)),
        qsMethodRec("Add", {qsParam("Item", dtObject, "TObject"), qsResult(dtInteger)}),
        qsMethodRec("Clear"),
        qsMethodRec("Delete", {qsParam("Index", dtInteger)}),
        qsMethodRec("Exchange", {qsParam("Index1", dtInteger), qsParam("Index2", dtInteger)}),
        qsMethodRec("IndexOf", {qsParam("Item", dtObject, "TObject"), qsResult(dtInteger)}),
        qsMethodRec("Insert", {qsParam("Index", dtInteger), qsParam("Item", dtObject, "TObject")}),
        qsMethodRec("Move", {qsParam("CurIndex", dtInteger), qsParam("NewIndex", dtInteger)}),
        qsMethodRec("Remove", {qsParam("Item", dtObject, "TObject"), qsResult(dtInteger)}),
        qsMethodRec("First", {qsResult(dtObject, "TObject")}),
        qsMethodRec("Last", {qsResult(dtObject, "TObject")}),
    };
    return records;
}

// With end, the index may equal the count, which is an insert at the tail. For a list of 3, plain
// indexes are 0 to 2 and end indexes are 0 to 3. An empty list rejects every plain index.
void checkIndex(const TqsList& list, int index, bool end = false)
{
    if (index < 0 || index > list.items.size() - (end ? 0 : 1))
        throw ECodeError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

void TqsTListRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTObjectRTTI::GetPropList(names);
    // Only the two properties are listed; the methods are still found through GetPropRec and
    // listRecords.
    names << "Count"
          << "Items";
}

bool TqsTListRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    return qsFindPropRec(listRecords(), name, rec) || TqsTObjectRTTI::GetPropRec(name, rec);
}

bool TqsTListRTTI::GetDefaultPropRec(TqsPropRec& rec) const
{
    return qsFindDefaultPropRec(listRecords(), rec) || TqsTObjectRTTI::GetDefaultPropRec(rec);
}

bool TqsTListRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    if (!qsSameName(name, "Count"))
        return TqsTObjectRTTI::GetPropValue(o, name, b);
    b.as<qint32>() = qint32(o.as<TqsList>()->items.size());
    return true;
}

bool TqsTListRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    // With no object, the call is a constructor, and the base bridge handles it.
    if (!o) // a constructor
        return TqsTObjectRTTI::CallMethod(o, name, get, p);
    auto& list = *o.as<TqsList>();
    // A handle whose object no longer resolves reads as nil; the stored handle itself is left as
    // it is.
    auto live = [](TqsHandle h) { return TqsObjectTable::resolve(h) ? h : qsNoHandle; };
    if (qsSameName(name, "Items")) {
        checkIndex(list, p.integer(0));
        if (get)
            p.setHandle(p.last(), live(list.items[p.integer(0)]));
        else
            list.items[p.integer(0)] = p.handle(p.last());
    } else if (qsSameName(name, "Add")) {
        list.items.append(p.handle(0));
        // Add answers the new item's index, which is always the last one.
        p.setInteger(p.last(), int(list.items.size()) - 1);
    } else if (qsSameName(name, "Clear")) {
        list.items.clear();
    } else if (qsSameName(name, "Delete")) {
        checkIndex(list, p.integer(0));
        list.items.removeAt(p.integer(0));
    } else if (qsSameName(name, "Exchange")) {
        checkIndex(list, p.integer(0));
        checkIndex(list, p.integer(1));
        list.items.swapItemsAt(p.integer(0), p.integer(1));
    } else if (qsSameName(name, "IndexOf")) {
        // IndexOf compares handles, so it answers -1 when the handle is not there.
        p.setInteger(p.last(), int(list.items.indexOf(p.handle(0))));
    } else if (qsSameName(name, "Insert")) {
        checkIndex(list, p.integer(0), true);
        list.items.insert(p.integer(0), p.handle(1));
    } else if (qsSameName(name, "Move")) {
        checkIndex(list, p.integer(0));
        checkIndex(list, p.integer(1));
        list.items.move(p.integer(0), p.integer(1));
    } else if (qsSameName(name, "Remove")) {
        const int index = int(list.items.indexOf(p.handle(0)));
        if (index >= 0)
            list.items.removeAt(index);
        // Remove answers the removed item's index, or -1 when the item is absent and nothing was
        // removed.
        p.setInteger(p.last(), index);
    } else if (qsSameName(name, "First") || qsSameName(name, "Last")) {
        if (list.items.isEmpty())
            throw ECodeError(QStringLiteral("List index out of bounds (0)"));
        p.setHandle(p.last(), live(qsSameName(name, "First") ? list.items.first() : list.items.last()));
    } else {
        return TqsTObjectRTTI::CallMethod(o, name, get, p);
    }
    // This runs after every handled method, reads included, so the held bytes always match the
    // current item count.
    list.countItems();
    return true;
}

} // namespace cave::qs
