// The two placeholder kinds of language texts: "%n" for a line break and
// "%1" to "%9" for arguments ("%%" is one percent sign).
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace cave {

// Each "%n" becomes CR LF; the character after any "%" is left alone.
QString ExpandNewLines(const QString& text);

// "%1".."%9" take the argument of that number when there is one, "%%" gives
// "%"; any other "%" is kept as it stands.
QString FormatLangArgs(const QString& text, const QStringList& args);

QString ReplaceChar(const QString& text, QChar from, QChar to);

} // namespace cave
