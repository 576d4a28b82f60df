// Bridges of the framework classes scripts commonly use, and their registration.
#pragma once

#include "qsRtti.h"

namespace cave::qs {

// The list bridge derives from the TObject bridge, not TPersistent. It declares no SetPropValue
// override, so every assignment goes to the base bridge.
class TqsTListRTTI : public TqsTObjectRTTI {
  public:
    // The script class name each bridge answers for; the six framework bridges repeat the names
    // held in kBridgedClasses.
    QByteArray RefClass() const override { return QByteArrayLiteral("TList"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    // Supplies the record of the property a script reaches without naming it.
    bool GetDefaultPropRec(TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// The TStrings bridge, which also defines a default property and handles reads, writes and method
// calls itself.
class TqsTStringsRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TStrings"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool GetDefaultPropRec(TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// Extends the TStrings bridge, so any name it does not handle can fall through to TStrings
// handling.
class TqsTStringListRTTI : public TqsTStringsRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TStringList"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// Exposes TFont's style set as Boolean properties plus a Create constructor. Reads and writes go
// through TqsFontObject, so a host font works as well as TqsFont.
class TqsTFontRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TFont"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// Declares no property value overrides, so TPicture reads and writes reach the TPersistent bridge;
// only its names, records and methods are its own.
class TqsTPictureRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TPicture"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
};

// The TGraphic bridge declares its own property reads and writes as well as methods.
class TqsTGraphicRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TGraphic"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// Inherits CallMethod from the TGraphic bridge and adds only its own names, records and property
// values.
class TqsTBitmapRTTI : public TqsTGraphicRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TBitmap"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// The form bridge derives from the TComponent bridge and declares no CallMethod, so its methods
// are those of the base bridge.
class TqsTCustomFormRTTI : public TqsTComponentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TCustomForm"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// Exposes the border positions as Boolean properties plus an owner and a Create that takes the
// owner.
class TqsTppBorderRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TqlBorder"); }
    void GetPropList(QList<QByteArray>& names) const override;
    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override;
    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override;
    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override;
};

// Registers the classes, the enumerations TDuplicates and TTransparentMode and the bridges
// (the border's too); once per process. Unregistering drops the bridges again.
void qsRegisterFrameworkBridges();
// Drops the six framework bridges by class name, then calls qsUnregisterListBridges.
void qsUnregisterFrameworkBridges();
// The list classes alone (Qt Core only: library qsbridges_lists).
void qsRegisterListBridges();
// qsRegisterFrameworkBridges calls qsRegisterListBridges before its own registrations, and
// qsUnregisterFrameworkBridges calls this after dropping its bridges, so the list classes are
// registered before the others and outlive them.
void qsUnregisterListBridges();

} // namespace cave::qs
