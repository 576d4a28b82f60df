// The knowledge base's endpoints and the names of the uploaded files.
#pragma once

#include <QString>

namespace cave::winesheet {

// base + "/bdd/find.php?s=" + text + "&decsep=" + separator, values percent-encoded.
QString findUrl(const QString& base, const QString& text, QChar decimalSeparator);
QString varietiesUrl(const QString& base, const QString& wineId, QChar decimalSeparator);
QString producerUrl(const QString& base, const QString& producerId);
// base + path ("/bdd/add", "/bdd/addcep", "/bdd/addprod") + "?f=" + file name.
QString addUrl(const QString& base, const QString& path, const QString& fileName);

// Accented Latin-1 letters folded to their plain letter (à → a, Ç → C, ...).
QString FoldAccents(const QString& text);
// The user's name folded and lower-cased, keeping only [a-z0-9_-], plus
// ".txt"; empty when nothing is left.
QString uploadFileName(const QString& userName);

} // namespace cave::winesheet
