// The run-time type registry: property records, parameter lists and the bridges through which
// scripts read and write properties and call methods of a class.
#pragma once

#include "qsDataType.h"
#include "qsObjectTable.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace cave::qs {

enum class TqsPropKind : quint8 { Property, Method, Constructor, AccessSpecifier, Event };

struct TqsParamInfo {
    QByteArray name;
    TqsDataType type = dtNone;
    bool isConst = false;
    bool isVar = false;
    QByteArray typeName; // class name (object, class) or enumeration type name
};

struct TqsPropRec {
    QByteArray name;
    TqsPropKind kind = TqsPropKind::Property;
    TqsDataType type = dtNone;
    QByteArray typeName; // class of an object property, type of an enumeration
    bool readOnly = false;
    int eventId = -1;
    bool isDefault = false;     // the class's default indexed property ("obj[i]")
    QList<TqsParamInfo> params; // methods and events; "Result" last for a function

    bool isMethod() const
    {
        return kind == TqsPropKind::Method || kind == TqsPropKind::Constructor || kind == TqsPropKind::AccessSpecifier;
    }
    bool hasResult() const
    {
        return !params.isEmpty() && params.last().name.compare("Result", Qt::CaseInsensitive) == 0;
    }
};

// Record builders for the bridges.
TqsPropRec qsPropRec(const QByteArray& name, TqsDataType type, bool readOnly = false);
TqsPropRec qsClassPropRec(const QByteArray& name, const QByteArray& className, bool readOnly = false);
TqsPropRec qsEnumPropRec(const QByteArray& name, const QByteArray& enumType, bool readOnly = false);
TqsPropRec qsMethodRec(const QByteArray& name, QList<TqsParamInfo> params = {}, TqsPropKind kind = TqsPropKind::Method);
TqsPropRec qsEventRec(const QByteArray& name, int eventId, QList<TqsParamInfo> params = {});
// An access-specifier record marked as its class's default property.
TqsPropRec qsDefaultRec(TqsPropRec rec);
TqsParamInfo qsParam(const QByteArray& name, TqsDataType type, const QByteArray& typeName = QByteArray());
TqsParamInfo qsVarParam(const QByteArray& name, TqsDataType type);
TqsParamInfo qsResult(TqsDataType type, const QByteArray& typeName = QByteArray());

// One storage per parameter, in the native layout of the values (see qsClass.h; objects are
// TqsHandle). Bridges read arguments and write results and var parameters through it.
class TqsMethodParams {
  public:
    struct Slot {
        TqsDataType type = dtNone;
        void* data = nullptr;
    };
    void add(TqsDataType type, void* data) { m_slots.append({type, data}); }
    int count() const { return int(m_slots.size()); }
    const Slot& slot(int i) const { return m_slots[i]; }

    qint32 integer(int i) const;
    QByteArray string(int i) const;
    // The class a constructor is called on.
    QByteArray className(int i) const;
    bool boolean(int i) const;
    TqsHandle handle(int i) const;
    TqsObjectRef object(int i) const { return TqsObjectTable::resolve(handle(i)); }
    void setInteger(int i, qint32 v);
    void setString(int i, const QByteArray& v);
    void setBoolean(int i, bool v);
    void setHandle(int i, TqsHandle v);
    // The last slot (a function's result).
    int last() const { return count() - 1; }

  private:
    template <typename T> T* at(int i, TqsDataType type) const;
    QList<Slot> m_slots;
};

// A property value passed between the class manager and a bridge: one slot of the
// property's type.
struct TqsPropBuffer {
    TqsDataType type = dtNone;
    void* data = nullptr;
    template <typename T> T& as() const { return *static_cast<T*>(data); }
};

// The bridge of one class. Each operation handles its own names and hands the others to its
// base class (names compare case-insensitively).
class TqsRTTI {
  public:
    virtual ~TqsRTTI();
    virtual QByteArray RefClass() const = 0;
    virtual void GetPropList(QList<QByteArray>& names) const;
    virtual void GetEventList(QList<QByteArray>& names) const;
    virtual bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const;
    // The record of the class's default indexed property; false when it has none.
    virtual bool GetDefaultPropRec(TqsPropRec& rec) const;
    virtual bool CallMethod(const TqsObjectRef& object, const QByteArray& name, bool get,
                            TqsMethodParams& params) const;
    virtual bool GetPropValue(const TqsObjectRef& object, const QByteArray& name, const TqsPropBuffer& buffer) const;
    virtual bool SetPropValue(const TqsObjectRef& object, const QByteArray& name, const TqsPropBuffer& buffer) const;
};

// Bridges of the root object, persistent and component classes.
class TqsTObjectRTTI : public TqsRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TObject"); }
    // "Create": a new object of the class it is called on, from the class's factory.
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& object, const QByteArray& name, bool get,
                    TqsMethodParams& params) const override;
};

class TqsTPersistentRTTI : public TqsTObjectRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TPersistent"); }
};

class TqsTComponentRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TComponent"); }
};

// Classes by name (with their base class) and the bridge of each.
class TqsRttiRegistry {
  public:
    // Registers a class under its base ("" for the root "TObject").
    static void registerClass(const QByteArray& name, const QByteArray& base);
    // Registers the bridge of its RefClass (the class must be registered).
    static void registerBridge(std::unique_ptr<TqsRTTI> bridge);
    static void unregisterBridge(const QByteArray& className);
    // The canonical spelling of a registered class name.
    static bool isClass(const QByteArray& name, QByteArray* canonical = nullptr);
    // The bridge of the class or of its nearest base that has one.
    static const TqsRTTI* bridgeFor(const QByteArray& className);
    static bool inheritsFrom(const QByteArray& className, const QByteArray& ancestor);
    static QByteArray baseOf(const QByteArray& className);
    // Makes new objects of a class for "Create" (owned by the running module).
    using Factory = std::function<std::unique_ptr<TqsOwnedObject>()>;
    static void registerFactory(const QByteArray& className, Factory factory);
    static Factory factoryFor(const QByteArray& className);
};

inline bool qsSameName(const QByteArray& a, const char* b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The record of `name` in a bridge's table (case-insensitive).
bool qsFindPropRec(const QList<TqsPropRec>& table, const QByteArray& name, TqsPropRec& rec);
// The entry of a bridge's table marked default.
bool qsFindDefaultPropRec(const QList<TqsPropRec>& table, TqsPropRec& rec);
// The names of the table's entries of a kind (properties: not methods, not events).
void qsAppendNames(const QList<TqsPropRec>& table, QList<QByteArray>& names, bool methods);

} // namespace cave::qs
