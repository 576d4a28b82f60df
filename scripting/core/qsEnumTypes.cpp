// Registry of enumerated types.
#include "qsEnumTypes.h"

#include <QMutex>

#include <vector>

namespace cave::qs {

namespace {

// One registered type: its name as first registered and its value names, whose index in the list
// is the ordinal.
struct EnumType {
    QByteArray name;
    QList<QByteArray> values;
};

// The registry starts with Boolean, where False is 0 and True is 1. Every access goes through the
// mutex.
struct Registry {
    QMutex mutex;
    std::vector<EnumType> types{
        {QByteArrayLiteral("Boolean"), {QByteArrayLiteral("False"), QByteArrayLiteral("True")}}};
};

Registry& registry()
{
    // A function-local static is built on first use, and C++ makes that initialization
    // thread-safe.
    static Registry instance;
    return instance;
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The caller must hold the mutex. The pointer is only good while it is held, because push_back and
// erase_if move the vector's entries.
const EnumType* findType(const Registry& r, const QByteArray& name)
{
    for (const EnumType& type : r.types) {
        if (sameName(type.name, name))
            return &type;
    }
    return nullptr;
}

} // namespace

void TqsEnumTypes::registerType(const QByteArray& typeName, const QList<QByteArray>& valueNames)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Keeps at most the first 256 names, so every ordinal fits the quint8 that qsIsEnumValue
    // returns.
    const QList<QByteArray> values = valueNames.mid(0, 256);
    // A known type keeps its first spelling and its place, and only its values are replaced.
    for (EnumType& type : r.types) {
        if (sameName(type.name, typeName)) {
            type.values = values;
            return;
        }
    }
    r.types.push_back({typeName, values});
}

void TqsEnumTypes::unregisterType(const QByteArray& typeName)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    std::erase_if(r.types, [&](const EnumType& t) { return sameName(t.name, typeName); });
}

bool TqsEnumTypes::isType(const QByteArray& name, QByteArray* canonical)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const EnumType* type = findType(r, name);
    if (type && canonical)
        *canonical = type->name;
    return type != nullptr;
}

QList<QByteArray> TqsEnumTypes::typeNames()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QList<QByteArray> names;
    for (const EnumType& type : r.types)
        names.append(type.name);
    return names;
}

QList<QByteArray> TqsEnumTypes::valueNames(const QByteArray& typeName)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const EnumType* type = findType(r, typeName);
    // Returns a copy, so the list stays usable after the lock is released.
    return type ? type->values : QList<QByteArray>();
}

QByteArray TqsEnumTypes::valueName(const QByteArray& typeName, int ordinal)
{
    // valueNames takes the lock itself, so this function must not hold it. For example,
    // ("Boolean", 1) gives "True", while 2 or -1 gives an empty name.
    const QList<QByteArray> values = valueNames(typeName);
    return ordinal >= 0 && ordinal < values.size() ? values[ordinal] : QByteArray();
}

bool qsIsEnumValue(const QByteArray& name, QByteArray& typeName, quint8& ordinal)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Types are searched in registration order and the first match wins, so a value name shared by
    // two types resolves to the earlier type.
    for (const EnumType& type : r.types) {
        for (int i = 0; i < type.values.size(); ++i) {
            if (sameName(type.values[i], name)) {
                typeName = type.name;
                ordinal = quint8(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace cave::qs
