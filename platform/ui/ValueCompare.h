// Ordering of cell values as the grid sorts and groups them: null first,
// numbers as numbers, dates as dates, text without regard to case (a
// column of texts sorts in the name order, see NameOrder.h).
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace cave::ui {

bool isNumericValue(const QVariant& v);

// < 0, 0 or > 0.
int compareValues(const QVariant& a, const QVariant& b);
bool valuesEqual(const QVariant& a, const QVariant& b);

// True when every value that is not null is a text, and one is.
bool allTexts(const std::vector<QVariant>& values);

// A text that is equal for equal keys (1, 1.0 and "1" give "1"); used to
// join detail rows to their record.
QString keyText(const QVariant& v);

} // namespace cave::ui
