// A program bound to one event of one report component by name. When the event fires, the
// event's parameters go into the program's, the code runs through its code module, and var
// parameters go back into the event.
#pragma once

#include "qsProgram.h"
#include "qsRtti.h"

namespace cave::qs {

class TqsCodeModule;

class TqsEventHandler : public TqsProgram {
  public:
    TqsEventHandler() = default;
    ~TqsEventHandler() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsEventHandler"); }

    // Published properties.
    QByteArray ComponentName;
    QByteArray EventName;
    int EventID = -1;

    void SetComponentName(const QByteArray& name);
    void SetEventName(const QByteArray& name);
    // The component, looked up by name through the module (none while loading).
    TqsObjectRef GetComponent();
    TqsCodeModule* codeModule() const { return m_module; }
    void SetCodeModule(TqsCodeModule* module);
    void Loaded();
    // Set while the stream reader fills the properties.
    bool isLoading() const { return m_loading; }
    void setLoading(bool on) { m_loading = on; }

    // The declaration line (with CR LF) from the event's record; cached.
    QByteArray GetDeclaration();
    void GenerateProgramShell() override;

    // An event arrived: runs the handler once (a firing from inside the handler is ignored);
    // false when it did not run.
    bool eventArrived(TqsMethodParams& eventParams);
    bool isFiring() const { return m_firing; }
    // The component is gone while the handler fires: the module frees it after the firing.
    void componentRemoved();
    bool freeAfterFiring() const { return m_freeAfterFiring; }
    // The component was renamed.
    void componentRenamed(const QByteArray& newName) { SetComponentName(newName); }

  private:
    bool eventRecord(TqsPropRec& rec);
    void FireEvent(TqsMethodParams& eventParams);

    TqsCodeModule* m_module = nullptr;
    QByteArray m_declaration;
    bool m_lookupDue = true;
    bool m_loading = false;
    bool m_firing = false;
    bool m_freeAfterFiring = false;
    TqsObjectRef m_component;
};

// Stores an event parameter into a program parameter's value and back.
void qsAssignParamToValue(const TqsMethodParams::Slot& param, TqsValue* value);
void qsAssignValueToParam(TqsValue* value, const TqsMethodParams::Slot& param);

} // namespace cave::qs
