// A condition made only of wine key lists, as the main window sends for the
// rows its grid lets through ("WHERE VIN_IDX IN (1,2) OR VIN_IDX IN (3)").
// Long ones are read as a set of keys that the load keeps, in place of
// SQL that the engine would parse into a deep chain of tests.
#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace cave::reports {

// Key lists of up to this many keys stay in the SQL text.
constexpr int kKeysKeptInSql = 1500;

// The keys of a condition that is nothing but "VIN_IDX IN (k,...)" lists
// joined by OR (with or without "WHERE " and outer brackets); none for any
// other condition.
std::optional<QSet<qint64>> keyListKeys(const QString& condition);

struct WineSelection {
    QString where;                    // what stays in the statement
    std::optional<QSet<qint64>> keys; // when set, only these VIN_IDX are kept
};

// The condition itself, or for a key list longer than kKeysKeptInSql no
// condition and its keys.
WineSelection wineSelection(const QString& condition);

} // namespace cave::reports
