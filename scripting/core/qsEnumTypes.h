// Enumerated types known to the engine by name (Boolean is always registered).
#pragma once

#include <QByteArray>
#include <QList>

namespace cave::qs {

class TqsEnumTypes {
  public:
    // Registers or replaces a type with its value names (ordinal = index, at most 256 names).
    static void registerType(const QByteArray& typeName, const QList<QByteArray>& valueNames);
    static void unregisterType(const QByteArray& typeName);
    // Names compare case-insensitively; `canonical` receives the registered spelling.
    static bool isType(const QByteArray& name, QByteArray* canonical = nullptr);
    static QList<QByteArray> typeNames();
    static QList<QByteArray> valueNames(const QByteArray& typeName);
    // The name of an ordinal in a type; empty when unknown.
    static QByteArray valueName(const QByteArray& typeName, int ordinal);
};

// A registered enumeration value: its type name and ordinal (names compared case-insensitively).
bool qsIsEnumValue(const QByteArray& name, QByteArray& typeName, quint8& ordinal);

} // namespace cave::qs
