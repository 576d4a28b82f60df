// The form bridge: the modal result (listed read-only, written by the bridge all the same).
#include "qsBridgeObjects.h"
#include "qsBridges.h"

namespace cave::qs {

void TqsTCustomFormRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTComponentRTTI::GetPropList(names);
    names << "ModalResult";
}

bool TqsTCustomFormRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    if (!qsSameName(name, "ModalResult"))
        return TqsTComponentRTTI::GetPropRec(name, rec);
    rec = qsPropRec("ModalResult", dtInteger, false); // writable: scripts close forms with it
    return true;
}

bool TqsTCustomFormRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    if (!qsSameName(name, "ModalResult"))
        return TqsTComponentRTTI::GetPropValue(o, name, b);
    b.as<qint32>() = o.as<TqsFormObject>()->modalResult();
    return true;
}

bool TqsTCustomFormRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    if (!qsSameName(name, "ModalResult"))
        return TqsTComponentRTTI::SetPropValue(o, name, b);
    o.as<TqsFormObject>()->setModalResult(b.as<qint32>());
    return true;
}

} // namespace cave::qs
