// Property records, parameter lists, the base bridges and the class registry.
#include "qsRtti.h"

#include "qsErrors.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace cave::qs {

TqsPropRec qsPropRec(const QByteArray& name, TqsDataType type, bool readOnly)
{
    TqsPropRec rec;
    rec.name = name;
    rec.type = type;
    rec.readOnly = readOnly;
    return rec;
}

TqsPropRec qsClassPropRec(const QByteArray& name, const QByteArray& className, bool readOnly)
{
    // An object property has type dtObject and keeps its class name in `typeName`.
    TqsPropRec rec = qsPropRec(name, dtObject, readOnly);
    rec.typeName = className;
    return rec;
}

TqsPropRec qsEnumPropRec(const QByteArray& name, const QByteArray& enumType, bool readOnly)
{
    TqsPropRec rec = qsPropRec(name, dtEnum, readOnly);
    rec.typeName = enumType;
    return rec;
}

TqsPropRec qsMethodRec(const QByteArray& name, QList<TqsParamInfo> params, TqsPropKind kind)
{
    TqsPropRec rec;
    rec.name = name;
    rec.kind = kind;
    rec.params = std::move(params);
    // The method's type and typeName come from its last parameter, so the result entry must be
    // listed last. For Create's {Class, Result}, that gives dtObject and "TObject".
    if (rec.hasResult()) {
        rec.type = rec.params.last().type;
        rec.typeName = rec.params.last().typeName;
    }
    return rec;
}

TqsPropRec qsEventRec(const QByteArray& name, int eventId, QList<TqsParamInfo> params)
{
    TqsPropRec rec;
    rec.name = name;
    rec.kind = TqsPropKind::Event;
    rec.eventId = eventId;
    rec.params = std::move(params);
    return rec;
}

TqsParamInfo qsParam(const QByteArray& name, TqsDataType type, const QByteArray& typeName)
{
    return TqsParamInfo{name, type, false, false, typeName};
}

TqsParamInfo qsVarParam(const QByteArray& name, TqsDataType type)
{
    return TqsParamInfo{name, type, false, true, QByteArray()};
}

TqsParamInfo qsResult(TqsDataType type, const QByteArray& typeName)
{
    return TqsParamInfo{QByteArrayLiteral("Result"), type, false, false, typeName};
}

TqsPropRec qsDefaultRec(TqsPropRec rec)
{
    rec.isDefault = true;
    return rec;
}

bool qsFindPropRec(const QList<TqsPropRec>& table, const QByteArray& name, TqsPropRec& rec)
{
    for (const TqsPropRec& r : table) {
        // Names are matched case-insensitively, and the first match wins, so a duplicate name
        // resolves to its earlier entry.
        if (r.name.compare(name, Qt::CaseInsensitive) == 0) {
            rec = r;
            return true;
        }
    }
    return false;
}

bool qsFindDefaultPropRec(const QList<TqsPropRec>& table, TqsPropRec& rec)
{
    for (const TqsPropRec& r : table) {
        // When several records are marked default, the first one is used.
        if (r.isDefault) {
            rec = r;
            return true;
        }
    }
    return false;
}

void qsAppendNames(const QList<TqsPropRec>& table, QList<QByteArray>& names, bool methods)
{
    for (const TqsPropRec& r : table) {
        // Events are never listed. When `methods` is true only methods are appended; when false,
        // only the non-method properties.
        if (r.kind != TqsPropKind::Event && r.isMethod() == methods)
            names << r.name;
    }
}

// ---- parameter list ---------------------------------------------------------------------

template <typename T> T* TqsMethodParams::at(int i, TqsDataType type) const
{
    // An index out of range and an empty slot are both reported as a missing parameter, numbered
    // from 1. After that the slot's type must equal the requested type exactly.
    if (i < 0 || i >= count() || !m_slots[i].data)
        throw ECodeError(QStringLiteral("Missing parameter %1").arg(i + 1));
    const TqsDataType have = m_slots[i].type;
    const bool objectSlot = have == dtObject && type == dtObject;
    if (have != type && !objectSlot)
        throw ECodeError(QStringLiteral("Parameter %1 has the wrong type").arg(i + 1));
    return static_cast<T*>(m_slots[i].data);
}

QByteArray TqsMethodParams::className(int i) const
{
    // Class slots hold class names as byte strings, not handles.
    return *at<QByteArray>(i, dtClass);
}

qint32 TqsMethodParams::integer(int i) const
{
    return *at<qint32>(i, dtInteger);
}
QByteArray TqsMethodParams::string(int i) const
{
    return *at<QByteArray>(i, dtString);
}
bool TqsMethodParams::boolean(int i) const
{
    return *at<bool>(i, dtBoolean);
}
TqsHandle TqsMethodParams::handle(int i) const
{
    return *at<TqsHandle>(i, dtObject);
}
// The setters write through the slot itself, so a var parameter or the result slot is changed in
// place and the caller sees the change.
void TqsMethodParams::setInteger(int i, qint32 v)
{
    *at<qint32>(i, dtInteger) = v;
}
void TqsMethodParams::setString(int i, const QByteArray& v)
{
    *at<QByteArray>(i, dtString) = v;
}
void TqsMethodParams::setBoolean(int i, bool v)
{
    *at<bool>(i, dtBoolean) = v;
}
void TqsMethodParams::setHandle(int i, TqsHandle v)
{
    *at<TqsHandle>(i, dtObject) = v;
}

// ---- base bridge ------------------------------------------------------------------------

TqsRTTI::~TqsRTTI() = default;
// Every query of the base bridge answers empty or false, so a derived bridge overrides only what
// it supports.
void TqsRTTI::GetPropList(QList<QByteArray>&) const
{
}
void TqsRTTI::GetEventList(QList<QByteArray>&) const
{
}
bool TqsRTTI::GetPropRec(const QByteArray&, TqsPropRec&) const
{
    return false;
}
bool TqsRTTI::GetDefaultPropRec(TqsPropRec&) const
{
    return false;
}
bool TqsRTTI::CallMethod(const TqsObjectRef&, const QByteArray&, bool, TqsMethodParams&) const
{
    return false;
}
bool TqsRTTI::GetPropValue(const TqsObjectRef&, const QByteArray&, const TqsPropBuffer&) const
{
    return false;
}
bool TqsRTTI::SetPropValue(const TqsObjectRef&, const QByteArray&, const TqsPropBuffer&) const
{
    return false;
}

bool TqsTObjectRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    // The TObject bridge knows a single member, Create: a constructor that takes a class and
    // returns a TObject.
    if (!qsSameName(name, "Create"))
        return false;
    rec = qsMethodRec("Create", {qsParam("Class", dtClass), qsResult(dtObject, "TObject")}, TqsPropKind::Constructor);
    return true;
}

bool TqsTObjectRTTI::CallMethod(const TqsObjectRef&, const QByteArray& name, bool, TqsMethodParams& params) const
{
    if (!qsSameName(name, "Create"))
        return false;
    // Following the record built above, the class is the slot before the result, and the result is
    // the last slot.
    const QByteArray cls = params.className(params.last() - 1);
    const TqsRttiRegistry::Factory factory = TqsRttiRegistry::factoryFor(cls);
    if (!factory)
        throw ECodeError(QStringLiteral("Cannot create an object of class %1").arg(QString::fromUtf8(cls)));
    // The new object from the factory is passed to qsAdoptObject, and the handle it returns fills
    // the result slot.
    params.setHandle(params.last(), qsAdoptObject(factory()));
    return true;
}

// ---- registry ---------------------------------------------------------------------------

namespace {

// A class with no bridge of its own takes the bridge of its nearest ancestor that has one (see
// bridgeFor).
struct ClassEntry {
    QByteArray name;
    QByteArray base;
    std::shared_ptr<TqsRTTI> bridge;
    TqsRttiRegistry::Factory factory;
};

struct Registry {
    QMutex mutex;
    // Keys are lower-case so that lookups ignore case, while `name` keeps the registered spelling.
    QHash<QByteArray, ClassEntry> classes; // by lower-case name
    Registry()
    {
        // TObject is the root, with an empty base, which ends every walk up the bases.
        classes.insert("tobject", {"TObject", {}, std::make_shared<TqsTObjectRTTI>(), {}});
        classes.insert("tpersistent", {"TPersistent", "TObject", std::make_shared<TqsTPersistentRTTI>(), {}});
        classes.insert("tcomponent", {"TComponent", "TPersistent", std::make_shared<TqsTComponentRTTI>(), {}});
    }
};

Registry& registry()
{
    // Created on first use. Initialization of a function-local static is thread-safe.
    static Registry r;
    return r;
}

} // namespace

void TqsRttiRegistry::registerClass(const QByteArray& name, const QByteArray& base)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Creates the entry or updates it. Registering a class again changes its base but keeps its
    // bridge and factory.
    ClassEntry& entry = r.classes[name.toLower()];
    entry.name = name;
    entry.base = base;
}

void TqsRttiRegistry::registerBridge(std::unique_ptr<TqsRTTI> bridge)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // A bridge needs its class registered first; otherwise this throws. A second bridge for the
    // same class replaces the first.
    auto it = r.classes.find(bridge->RefClass().toLower());
    if (it == r.classes.end())
        throw ECodeError(QStringLiteral("No class %1 for its bridge").arg(QString::fromUtf8(bridge->RefClass())));
    it->bridge = std::shared_ptr<TqsRTTI>(std::move(bridge));
}

void TqsRttiRegistry::unregisterBridge(const QByteArray& className)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    auto it = r.classes.find(className.toLower());
    // Only the bridge is cleared. The class stays registered, so bridgeFor then falls through to
    // the base's bridge.
    if (it != r.classes.end())
        it->bridge.reset();
}

bool TqsRttiRegistry::isClass(const QByteArray& name, QByteArray* canonical)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    auto it = r.classes.constFind(name.toLower());
    if (it == r.classes.constEnd())
        return false;
    if (canonical)
        *canonical = it->name;
    return true;
}

// Walks up the bases to the first class that has a bridge. A class without a bridge that derives
// from TComponent gets TComponent's bridge. An unregistered name anywhere in the walk gives
// nullptr, and the 64-step limit ends the walk if the base links form a cycle.
const TqsRTTI* TqsRttiRegistry::bridgeFor(const QByteArray& className)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QByteArray name = className.toLower();
    for (int guard = 0; guard < 64 && !name.isEmpty(); ++guard) {
        auto it = r.classes.constFind(name);
        if (it == r.classes.constEnd())
            return nullptr;
        if (it->bridge)
            return it->bridge.get(); // bridges are never freed while registered classes refer to them
        name = it->base.toLower();
    }
    return nullptr;
}

bool TqsRttiRegistry::inheritsFrom(const QByteArray& className, const QByteArray& ancestor)
{
    // No lock is held across the walk, because each baseOf call takes the mutex on its own. A
    // class counts as inheriting from itself, and an unregistered class has an empty base, which
    // stops the walk with false.
    QByteArray name = className;
    for (int guard = 0; guard < 64 && !name.isEmpty(); ++guard) {
        if (qsSameName(name, ancestor.constData()))
            return true;
        name = baseOf(name);
    }
    return false;
}

void TqsRttiRegistry::registerFactory(const QByteArray& className, Factory factory)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    auto it = r.classes.find(className.toLower());
    // Factories for unregistered classes are silently dropped.
    if (it != r.classes.end())
        it->factory = std::move(factory);
}

TqsRttiRegistry::Factory TqsRttiRegistry::factoryFor(const QByteArray& className)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // An unknown class yields an empty factory, which Create reports as an error.
    return r.classes.value(className.toLower()).factory;
}

QByteArray TqsRttiRegistry::baseOf(const QByteArray& className)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Empty for an unregistered class and for TObject.
    return r.classes.value(className.toLower()).base;
}

} // namespace cave::qs
