// Text as searches compare it: without case, accents or the ligatures œ
// and æ, so "chateau" finds "Château" and "boeuf" finds "Bœuf".
#pragma once

#include <QString>

namespace cave {

// The folded form of a text: ligatures spelled out ("œ" -> "oe", "Æ" ->
// "ae"), accents dropped, case folded.
QString foldedText(const QString& text);

// A text matched as it stands by LIKE ... ESCAPE '\': the escape character,
// "%" and "_" each get a "\" before them.
QString likeEscaped(const QString& text);

} // namespace cave
