// Class operations through the bridges.
#include "qsClassManager.h"

#include "qsEnumValue.h"
#include "qsMethodCall.h"
#include "qsObjectValue.h"
#include "qsPropertyConversion.h"
#include "qsRunControl.h"
#include "qsTypeNames.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

namespace cave::qs {

namespace {

// With no bridge for the class the list comes back empty. `events` picks the event list or the
// property list.
QList<QByteArray> listOf(const QByteArray& className, bool events)
{
    QList<QByteArray> names;
    if (const TqsRTTI* bridge = TqsRttiRegistry::bridgeFor(className))
        events ? bridge->GetEventList(names) : bridge->GetPropList(names);
    return names;
}

// A case-insensitive linear scan, so "ontext" matches "OnText".
bool containsName(const QList<QByteArray>& names, const QByteArray& name)
{
    for (const QByteArray& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Class and enumeration parameters show their declared type name. Every other parameter shows its
// data type's name.
QByteArray typeNameOf(const TqsParamInfo& p)
{
    if (qsIsClassType(p.type) || p.type == dtEnum)
        return p.typeName;
    return qsGetDataTypeAsString(p.type);
}

// The enumeration type a value carries ("" for others).
QByteArray enumTypeOf(TqsValue* value)
{
    // A null value fails the cast as well and gives "".
    auto* e = dynamic_cast<TqsEnumValue*>(value);
    return e ? e->typeName() : QByteArray();
}

} // namespace

// Variables are unwrapped recursively down to their stored value. An object value is reported as
// dtClass, and null as dtNone.
TqsDataType qsDataTypeOfValue(TqsValue* value)
{
    if (!value)
        return dtNone;
    if (auto* variable = dynamic_cast<TqsVariableValue*>(value))
        return qsDataTypeOfValue(variable->innerValue());
    const TqsDataType t = value->DataType();
    return t == dtObject ? dtClass : t;
}

bool TqsClassManager::IsValidEvent(const QByteArray& className, const QByteArray& name)
{
    // Goes by the bridge's event list, so a name known only to GetPropRec is not a valid event.
    return containsName(GetEventList(className), name);
}

bool TqsClassManager::IsValidProp(const QByteArray& className, const QByteArray& name)
{
    return containsName(GetPropList(className), name);
}

QList<QByteArray> TqsClassManager::GetPropList(const QByteArray& className)
{
    return listOf(className, false);
}

QList<QByteArray> TqsClassManager::GetEventList(const QByteArray& className)
{
    return listOf(className, true);
}

bool TqsClassManager::GetPropRec(const QByteArray& className, const QByteArray& name, TqsPropRec& rec)
{
    const TqsRTTI* bridge = TqsRttiRegistry::bridgeFor(className);
    return bridge && bridge->GetPropRec(name, rec);
}

bool TqsClassManager::GetDefaultPropRec(const QByteArray& className, TqsPropRec& rec)
{
    const TqsRTTI* bridge = TqsRttiRegistry::bridgeFor(className);
    // Even when the bridge returns a default record, only a record of AccessSpecifier kind counts
    // as default.
    return bridge && bridge->GetDefaultPropRec(rec) && rec.kind == TqsPropKind::AccessSpecifier;
}

TqsValue* TqsClassManager::NewValueOfType(TqsDataType type, const QByteArray& typeName)
{
    // A class type with no type name becomes a TObject value. An enumeration starts at ordinal 0.
    if (qsIsClassType(type))
        return new TqsObjectValue(typeName.isEmpty() ? QByteArrayLiteral("TObject") : typeName);
    if (type == dtEnum)
        return qsNewEnumValue(typeName, 0);
    TqsValue* value = nullptr;
    // nullptr when qsDataTypeToValue has no value for the type.
    return qsDataTypeToValue(type, value) ? value : nullptr;
}

TqsValue* TqsClassManager::GetPropAccessValue(const QByteArray& className, const QByteArray& name)
{
    TqsPropRec rec;
    // Events never yield a value.
    if (!GetPropRec(className, name, rec) || rec.kind == TqsPropKind::Event)
        return nullptr;
    if (rec.isMethod())
        return CreateMethodValueFromPropRec(className, rec);
    TqsValue* value = NewValueOfType(rec.type, rec.typeName);
    // The value may be null for a type with no value kind.
    if (value)
        value->IsReadOnly = rec.readOnly;
    return value;
}

TqsMethodCall* TqsClassManager::CreateMethodValueFromPropRec(const QByteArray& className, const TqsPropRec& rec)
{
    TqsMethodCall* call = nullptr;
    // The kind is checked before the result, so a constructor or an indexed access gets its own
    // call class even when it has a result.
    if (rec.kind == TqsPropKind::Constructor)
        call = new TqsConstructor(rec, className);
    else if (rec.kind == TqsPropKind::AccessSpecifier)
        call = new TqsAccessSpecifier(rec, className);
    else if (rec.hasResult())
        call = new TqsMethodFunctionCall(rec, className);
    else
        call = new TqsMethodCall(rec, className);
    // The result, when there is one, is the last parameter and is not declared. Example: Sender
    // plus a Boolean result is 2 parameters and 1 declared.
    int declared = int(rec.params.size()) - (rec.hasResult() ? 1 : 0);
    if (rec.kind == TqsPropKind::Constructor)
        declared = int(rec.params.size()) - 2; // the class and the result are not declared
    for (int i = 0; i < declared; ++i) {
        const TqsParamInfo& p = rec.params[i];
        auto* variable = new TqsVariableValue(p.name, NewValueOfType(p.type, p.typeName));
        // Only var parameters can be written by the script.
        variable->IsReadOnly = !p.isVar;
        call->addDeclared(variable);
    }
    if (rec.kind == TqsPropKind::Constructor)
        call->SetResultValue(new TqsVariableValue("Result", new TqsObjectValue(className)));
    else if (rec.hasResult())
        call->SetResultValue(new TqsVariableValue("Result", NewValueOfType(rec.type, rec.typeName)));
    return call;
}

bool TqsClassManager::GetPropValue(const TqsObjectRef& object, const QByteArray& name, TqsValue* value)
{
    // A null object reference finds no bridge.
    const TqsRTTI* bridge = object ? TqsRttiRegistry::bridgeFor(object.className) : nullptr;
    if (!bridge || !value)
        return false;
    TqsPropRec rec;
    if (!bridge->GetPropRec(name, rec) || rec.isMethod() || rec.kind == TqsPropKind::Event)
        return false;
    // A type with no storage cannot be read.
    TqsPropStorage buffer(rec.type);
    if (!buffer.data())
        return false;
    const bool read = bridge->GetPropValue(object, name, buffer.buffer());
    // Runs after every bridge read, whether it succeeded or not.
    TqsRunControl::afterCall();
    if (!read)
        return false;
    // The holder was made from the record: the same type, stored through its setter.
    if (auto* object = dynamic_cast<TqsObjectValue*>(value)) {
        // An object holder accepts only class-typed properties and takes over the read handle.
        if (!qsIsClassType(rec.type))
            return false;
        object->setHandle(buffer.handle);
        return true;
    }
    if (qsIsClassType(rec.type))
        return false;
    // Converts from the property's type into storage of the holder's own type, then stores it.
    TqsPropStorage converted(value->DataType());
    return qsConvertForProperty(rec.type, buffer.data(), converted) && qsStoreInValue(converted, value);
}

bool TqsClassManager::SetPropValue(const TqsObjectRef& object, const QByteArray& name, TqsValue* value)
{
    const TqsRTTI* bridge = object ? TqsRttiRegistry::bridgeFor(object.className) : nullptr;
    if (!bridge || !value)
        return false;
    TqsPropRec rec;
    if (!bridge->GetPropRec(name, rec) || rec.kind == TqsPropKind::Event || rec.readOnly)
        return false;
    if (rec.isMethod())
        return false; // indexed writes go through their call value
    TqsValue* source = value->GetValue();
    if (!source)
        return false;
    const TqsDataType from = source->DataType();
    // Enumeration types must match by name, case-insensitively, before anything is converted.
    if (from == dtEnum && rec.type == dtEnum && enumTypeOf(source).compare(rec.typeName, Qt::CaseInsensitive) != 0)
        return false;
    TqsPropStorage buffer(rec.type);
    if (!buffer.data() || !qsConvertForProperty(from, source->GetPointerToValue(), buffer, rec.typeName))
        return false; // refused: nothing is stored as another type
    const bool stored = bridge->SetPropValue(object, name, buffer.buffer());
    TqsRunControl::afterCall();
    return stored;
}

bool TqsClassManager::CallMethod(const TqsObjectRef& object, bool get, TqsMethodCall& call)
{
    // A constructor resolves the call's owner class and needs no object. Every other call needs a
    // live object.
    const QByteArray className = call.isConstructor() ? call.ownerClass() : object.className;
    if (!call.isConstructor() && !object)
        return false;
    const TqsRTTI* bridge = TqsRttiRegistry::bridgeFor(className);
    if (!bridge)
        return false;
    // The parameter order is the declared parameters, then the class name for a constructor, then
    // the result. This matches the record layout CreateMethodValueFromPropRec assumes.
    TqsMethodParams params;
    for (int i = 0; i < call.declaredCount(); ++i) {
        TqsVariableValue* p = call.declared(i);
        // A declared parameter with no inner value is passed as a null pointer.
        params.add(p->DataType(), p->innerValue() ? p->innerValue()->GetPointerToValue() : nullptr);
    }
    // A local copy whose address must live until the bridge call returns.
    QByteArray classArgument = className;
    if (call.isConstructor())
        params.add(dtClass, &classArgument);
    // CreateMethodValueFromPropRec sets every result as a TqsVariableValue.
    auto* result = static_cast<TqsVariableValue*>(call.GetResultValue());
    if (result && result->innerValue())
        params.add(result->DataType(), result->innerValue()->GetPointerToValue());
    const bool called = bridge->CallMethod(object, call.record().name, get, params);
    // Runs after every bridge call, whether or not it succeeded.
    for (int i = 0; i < call.declaredCount(); ++i) {
        if (TqsValue* value = call.declared(i)->innerValue())
            value->recountBytes(); // a var parameter may have been written
    }
    // Listeners are notified of the result only when the bridge reports the call as done.
    if (called && result && result->innerValue())
        result->innerValue()->notifyValueChanged();
    TqsRunControl::afterCall();
    return called;
}

QByteArray TqsClassManager::GetEditorTextForMethod(const TqsPropRec& rec)
{
    QByteArray text = rec.name;
    // Only constructors hide parameters (their last two). A function's result parameter is listed
    // too. Example: "Add(S: String; var N: Integer)". An access specifier uses brackets, and a
    // record with nothing shown gives the bare name.
    const int shown = int(rec.params.size()) - (rec.kind == TqsPropKind::Constructor ? 2 : 0);
    if (shown > 0) {
        const bool indexed = rec.kind == TqsPropKind::AccessSpecifier;
        text += indexed ? "[" : "(";
        for (int i = 0; i < shown; ++i) {
            const TqsParamInfo& p = rec.params[i];
            if (i > 0)
                text += "; ";
            text += p.isVar ? "var " : p.isConst ? "const " : "";
            text += p.name + ": " + typeNameOf(p);
        }
        text += indexed ? "]" : ")";
    }
    return text;
}

QByteArray TqsClassManager::GetMethodSignature(const TqsPropRec& rec)
{
    // Constructor is checked first. Otherwise having a result decides between function and
    // procedure.
    if (rec.kind == TqsPropKind::Constructor)
        return "constructor " + GetEditorTextForMethod(rec);
    return (rec.hasResult() ? "function " : "procedure ") + GetEditorTextForMethod(rec);
}

} // namespace cave::qs
