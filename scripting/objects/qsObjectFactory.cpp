// The object values as the core creates them (declared in qsValueFactory.h).
#include "qsObjectValue.h"
#include "qsRtti.h"
#include "qsValueFactory.h"

namespace cave::qs {

bool qsIsClassName(const QByteArray& name, QByteArray* canonical)
{
    // The registry also returns the registered spelling of the name through `canonical`.
    return TqsRttiRegistry::isClass(name, canonical);
}

TqsValue* qsNewObjectValue(const QByteArray& className)
{
    return new TqsObjectValue(className);
}

TqsObjectValue* qsNewNamedObjectValue(const QByteArray& name, const TqsObjectRef& ref)
{
    auto* object = new TqsObjectValue(ref.className);
    // A name makes the value read-only and keeps its handle through Initialize.
    object->setNamedObject(name, ref.handle);
    return object;
}

TqsValue* qsNewNilValue()
{
    auto* nil = new TqsObjectValue(QByteArrayLiteral("TObject"));
    // Named "nil" with no handle, so instance() answers an empty reference.
    nil->setNamedObject(QByteArrayLiteral("nil"), qsNoHandle);
    return nil;
}

TqsValue* qsNewClassValue(const QByteArray& className)
{
    return new TqsClassValue(className);
}

TqsValue* qsNewObjectAccess(TqsValue* source)
{
    // The value follows `source` and takes its class from it.
    auto* access = new TqsObjectValue(qsClassOfNode(source));
    access->setSource(source);
    return access;
}

bool qsHasObjectChain(TqsValue* value)
{
    // Only a resolver with a chain counts.
    const auto* resolver = dynamic_cast<const TqsObjectResolver*>(value);
    return resolver && resolver->chain();
}

} // namespace cave::qs
