// The condition a report receives for a set of wine keys.
#pragma once

#include <QString>
#include <QVariantList>

namespace cave::shell {

// Firebird takes at most this many values in one IN list.
inline constexpr int kMaxKeysPerInList = 1500;

// "WHERE VIN_IDX IN (k1,k2,...)", lists of at most 1,500 keys joined by OR
// inside brackets; keys that are not whole numbers are left out; with no key
// a condition that matches no wine.
QString keyCondition(const QVariantList& keys);

} // namespace cave::shell
