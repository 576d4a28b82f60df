// The engine's user-visible texts by message number, and placeholder formatting.
#pragma once

#include <QString>
#include <QStringList>

namespace cave::qs {

// Message number n (901 to 999, 1901 to 1908); empty for an undefined number.
QString qlLoadStr(int number);
// Placeholders such as "<name>", "<no>", "<identifier>", "<type>" become "%s".
QString qlSetMessageParameters(const QString& text);
// "<identifier>", "<type>" and "<name>" become "%s".
QString qsSetErrorMessageParms(const QString& text);
// Replaces each "%s" in order by the next argument (one pass; missing arguments stay empty).
QString qsFormat(const QString& pattern, const QStringList& args);

} // namespace cave::qs
