// Values read from the knowledge base made safe for the local database: text
// turned into the field's type, and codes accepted only as whole numbers
// that name a row of the local reference list (0 otherwise).
#pragma once

#include "MemField.h"

#include <QLocale>
#include <QVariant>

#include <optional>

namespace cave {
class TDM_Objet;
}

namespace cave::winesheet {

// The web text as a value of `type`; none when it is empty or does not
// read as one (decimals with `locale`'s separator or '.').
std::optional<QVariant> webValue(memdata::FieldType type, const QString& text, const QLocale& locale);

// The reference list a code column points to, by column name; none for others.
struct CodeList {
    const char* table;
    const char* key;
};
std::optional<CodeList> codeListOf(const QString& column);

// The code when it is an integer above 0 present in `list`, else 0.
int checkedCode(TDM_Objet& dm, const CodeList& list, const QString& text);

} // namespace cave::winesheet
