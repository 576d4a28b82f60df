// The conversion matrix of property writes: a value of one data type into a property of
// another. A pair the matrix does not list is refused; nothing is ever stored as another type.
#pragma once

#include "qsObjectTable.h"
#include "qsRtti.h"

#include <QByteArray>
#include <QVariant>

namespace cave::qs {

// Storage for one property value of any data type (the slot the bridge reads).
struct TqsPropStorage {
    TqsDataType type = dtNone;
    qint32 integer = 0;
    float single = 0;
    double real = 0; // Double, DateTime, Date, Time
    long double extended = 0;
    qint64 currency = 0;
    char character = 0;
    QByteArray string;
    bool boolean = false;
    QVariant variant;
    quint8 ordinal = 0;
    TqsHandle handle = qsNoHandle;

    explicit TqsPropStorage(TqsDataType t = dtNone) : type(t) {}
    // The slot of `type` (nullptr for a type without storage).
    void* data();
    TqsPropBuffer buffer() { return TqsPropBuffer{type, data()}; }
};

// Converts the stored value `source` (native layout of `from`) into `target` (whose type is
// the property's). `targetClass` is the class of an object property: an object must inherit
// from it. False when the matrix refuses the pair.
bool qsConvertForProperty(TqsDataType from, const void* source, TqsPropStorage& target,
                          const QByteArray& targetClass = QByteArray());

class TqsValue;
// Stores a converted value into a value of the storage's type (objects take the handle);
// false when the value has no storage of that layout.
bool qsStoreInValue(TqsPropStorage& storage, TqsValue* value);

} // namespace cave::qs
