// Class operations of the scripts: property records, reading and writing properties and calling
// methods through the bridge of an object's class. Stateless.
#pragma once

#include "qsRtti.h"

#include <QList>

namespace cave::qs {

class TqsMethodCall;
class TqsValue;

class TqsClassManager {
  public:
    static bool IsValidEvent(const QByteArray& className, const QByteArray& name);
    static bool IsValidProp(const QByteArray& className, const QByteArray& name);
    static QList<QByteArray> GetPropList(const QByteArray& className);
    static QList<QByteArray> GetEventList(const QByteArray& className);
    static bool GetPropRec(const QByteArray& className, const QByteArray& name, TqsPropRec& rec);
    // The default indexed property of the class ("obj[i]" for "obj.Items[i]").
    static bool GetDefaultPropRec(const QByteArray& className, TqsPropRec& rec);

    // A new value for the record of `name` on the class: a call for a method, else a typed
    // value of the record's type (nullptr when the class has no such name).
    static TqsValue* GetPropAccessValue(const QByteArray& className, const QByteArray& name);
    static TqsMethodCall* CreateMethodValueFromPropRec(const QByteArray& className, const TqsPropRec& rec);
    // A typed value of a data type (objects of `typeName`, enumerations of that type).
    static TqsValue* NewValueOfType(TqsDataType type, const QByteArray& typeName);

    // Reads the property into `value` (whose type is the property's); false when nothing
    // was read.
    static bool GetPropValue(const TqsObjectRef& object, const QByteArray& name, TqsValue* value);
    // Writes `value` converted to the property's type; false when nothing was stored
    // (read-only, no bridge, a conversion the matrix refuses, the bridge refused).
    static bool SetPropValue(const TqsObjectRef& object, const QByteArray& name, TqsValue* value);
    // Calls the method of `call` on the object (none for a constructor) with the declared
    // parameters' storages and the result's last.
    static bool CallMethod(const TqsObjectRef& object, bool get, TqsMethodCall& call);

    // Editor texts: "Add(String: String; Result: Integer)"-like parameter text, and the
    // signature "function Add(...)" / "procedure ..." / "constructor Create".
    static QByteArray GetEditorTextForMethod(const TqsPropRec& rec);
    static QByteArray GetMethodSignature(const TqsPropRec& rec);
};

// Stored value and type of a value for the engine (variables looked through; calls and
// properties evaluated).
TqsDataType qsDataTypeOfValue(TqsValue* value);

} // namespace cave::qs
