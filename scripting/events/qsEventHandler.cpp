// Event handlers: binding by name, declaration and shell, firing.
#include "qsEventHandler.h"

#include "qsClassManager.h"
#include "qsCodeModule.h"
#include "qsErrors.h"
#include "qsObjectValue.h"
#include "qsPropertyConversion.h"
#include "qsTypeNames.h"
#include "qsVariableValue.h"

namespace cave::qs {

namespace {

// Class and enum parameters use their declared type name, since the data type alone does not name
// the class.
QByteArray typeNameOf(const TqsParamInfo& p)
{
    if (qsIsClassType(p.type) || p.type == dtEnum)
        return p.typeName;
    return qsGetDataTypeAsString(p.type); // "dtInteger" less its "dt"
}

// Unwraps a variable to the value it holds; any other value, including null, passes through
// unchanged.
TqsValue* innerOf(TqsValue* value)
{
    auto* variable = dynamic_cast<TqsVariableValue*>(value);
    return variable ? variable->innerValue() : value;
}

} // namespace

// Converts the slot's data from its own type into storage of the target value's type, with class
// types going through dtObject. The value is written only when that conversion succeeds, and a
// null value is ignored.
void qsAssignParamToValue(const TqsMethodParams::Slot& param, TqsValue* value)
{
    value = innerOf(value);
    if (!value)
        return;
    TqsPropStorage s(qsIsClassType(value->DataType()) ? dtObject : value->DataType());
    if (qsConvertForProperty(param.type, param.data, s))
        qsStoreInValue(s, value);
}

// Converts the value into storage of the slot's type, then writes the matching field through
// param.data as that native type. A failed conversion or a type not in the switch leaves the slot
// untouched.
void qsAssignValueToParam(TqsValue* value, const TqsMethodParams::Slot& param)
{
    value = innerOf(value);
    if (!value || !param.data)
        return;
    TqsPropStorage s(qsIsClassType(param.type) ? dtObject : param.type);
    if (!qsConvertForProperty(value->DataType(), value->GetPointerToValue(), s))
        return;
    TqsPropStorage target(param.type);
    switch (param.type) {
    case dtString:
        *static_cast<QByteArray*>(param.data) = s.string;
        break;
    case dtInteger:
        *static_cast<qint32*>(param.data) = s.integer;
        break;
    case dtBoolean:
        *static_cast<bool*>(param.data) = s.boolean;
        break;
    case dtObject:
    case dtClass:
        *static_cast<TqsHandle*>(param.data) = s.handle;
        break;
    case dtDouble:
    case dtDateTime:
    case dtDate:
    case dtTime:
        *static_cast<double*>(param.data) = s.real;
        break;
    case dtCurrency:
        *static_cast<qint64*>(param.data) = s.currency;
        break;
    case dtVariant:
        *static_cast<QVariant*>(param.data) = s.variant;
        break;
    default:
        break;
    }
}

TqsEventHandler::~TqsEventHandler() = default;

// While loading, only the name is recorded. Otherwise the code block is read from the current
// source first, then ProgramName and the cached declaration are rebuilt. The source becomes the
// new declaration plus the old block, and a trailing CR LF is dropped when the old source had
// none.
void TqsEventHandler::SetComponentName(const QByteArray& name)
{
    ComponentName = name;
    if (m_loading)
        return;
    // An empty source yields an empty block, so the source is then left unchanged.
    const QByteArray block = GetSource().isEmpty() ? QByteArray() : GetBlock();
    ProgramName = ComponentName + EventName;
    m_lookupDue = true;
    m_declaration.clear();
    GetComponent();
    if (!block.isEmpty()) {
        const bool lineEnd = GetSource().endsWith("\r\n");
        QByteArray source = GetDeclaration() + block;
        if (!lineEnd && source.endsWith("\r\n"))
            source.chop(2);
        SetSource(source);
    }
    SendNotify(this, opRename);
}

// The name is always stored, but EventID changes only once the component and a matching record are
// found. A record without an event id throws.
void TqsEventHandler::SetEventName(const QByteArray& name)
{
    EventName = name;
    TqsPropRec rec;
    if (!m_component || !TqsClassManager::GetPropRec(m_component.className, name, rec))
        return;
    if (rec.eventId == -1)
        throw ECodeError(
            QStringLiteral("TqsEventHandler.SetEventName: No RTTI for event %1 exists.").arg(QString::fromUtf8(name)));
    EventID = rec.eventId;
}

// Returns the cached reference while no lookup is due and its handle still resolves. Otherwise it
// searches the module by ComponentName. A failed search leaves m_lookupDue set, so the next call
// searches again; a successful one refreshes EventID through SetEventName.
TqsObjectRef TqsEventHandler::GetComponent()
{
    if (m_loading)
        return {};
    if (!m_lookupDue && TqsObjectTable::resolve(m_component.handle))
        return m_component;
    m_component = m_module ? m_module->FindUserObject(ComponentName) : TqsObjectRef();
    if (m_component) {
        m_lookupDue = false;
        SetEventName(EventName);
    }
    return m_component;
}

void TqsEventHandler::SetCodeModule(TqsCodeModule* module)
{
    m_module = module;
    m_lookupDue = true;
    GetComponent();
}

void TqsEventHandler::Loaded()
{
    m_loading = false;
    m_lookupDue = true;
    GetComponent();
}

// True only when the component exists and its record for EventName is an event, not another kind
// of property.
bool TqsEventHandler::eventRecord(TqsPropRec& rec)
{
    const TqsObjectRef component = GetComponent();
    return component && TqsClassManager::GetPropRec(component.className, EventName, rec) &&
           rec.kind == TqsPropKind::Event;
}

QByteArray TqsEventHandler::GetDeclaration()
{
    // Without both names and a component, the cached text comes back, which is empty after
    // SetComponentName cleared it.
    if (ComponentName.isEmpty() || EventName.isEmpty() || !GetComponent())
        return m_declaration;
    TqsPropRec rec;
    QByteArray text;
    if (!eventRecord(rec)) {
        text = "procedure " + ProgramName + ";";
    } else {
        // For a function, the last parameter of the record is the result and is left out of the
        // list. For example, with ProgramName Btn1OnCheck, a const Sender of class TObject and an
        // Integer result give "function Btn1OnCheck(const Sender: TObject):Integer;".
        const bool function = rec.hasResult();
        const int listed = int(rec.params.size()) - (function ? 1 : 0);
        text = (function ? "function " : "procedure ") + ProgramName;
        if (listed > 0) {
            text += "(";
            for (int i = 0; i < listed; ++i) {
                const TqsParamInfo& p = rec.params[i];
                text += i > 0 ? "; " : "";
                text += p.isConst ? "const " : p.isVar ? "var " : "";
                text += p.name + ": " + typeNameOf(p);
            }
            text += ")";
        }
        if (function)
            text += ":" + typeNameOf(rec.params.last());
        text += ";";
    }
    m_declaration = text + "\r\n";
    return m_declaration;
}

void TqsEventHandler::GenerateProgramShell()
{
    QByteArray text = GetDeclaration() + "begin\r\n\r\n";
    TqsPropRec rec;
    QByteArray assignments;
    if (eventRecord(rec)) {
        for (const TqsParamInfo& p : rec.params) {
            // Each var parameter other than Result gets a "name := " line inside the shell, left
            // for the user to complete.
            if (p.isVar && !qsSameName(p.name, "Result"))
                assignments += "  " + p.name + " := \r\n";
        }
    }
    if (!assignments.isEmpty())
        text += assignments + "\r\n";
    SetSource(text + "end;");
}

bool TqsEventHandler::eventArrived(TqsMethodParams& eventParams)
{
    if (m_firing)
        return false; // no recursion
    m_firing = true;
    // The guard clears m_firing when the scope ends, even if FireEvent throws, so later events are
    // not blocked for good.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_firing};
    FireEvent(eventParams);
    return true;
}

void TqsEventHandler::FireEvent(TqsMethodParams& eventParams)
{
    if (!isCompiled() || !m_module)
        return;
    // Only as many parameters as both sides have are copied in, so extra slots on either side are
    // skipped.
    const int n = std::min(GetParameterCount(), eventParams.count());
    for (int i = 0; i < n; ++i)
        qsAssignParamToValue(eventParams.slot(i), GetParameterForIndex(i));
    setParametersPassed(true);
    m_module->ExecuteProgram(this);
    setParametersPassed(false);
    TqsPropRec rec;
    if (!eventRecord(rec))
        return;
    // After the run, only var parameters are copied back into the event's slots, again limited to
    // the shared count.
    for (int i = 0; i < n && i < rec.params.size(); ++i) {
        if (rec.params[i].isVar)
            qsAssignValueToParam(GetParameterForIndex(i), eventParams.slot(i));
    }
}

void TqsEventHandler::componentRemoved()
{
    // Outside a firing this marks nothing.
    if (m_firing)
        m_freeAfterFiring = true;
}

} // namespace cave::qs
