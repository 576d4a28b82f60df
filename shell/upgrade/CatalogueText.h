// Turns catalogue values into SQL text: data types of RDB$FIELDS rows and
// the text form of catalogue columns (padded names, text BLOBs).
#pragma once

#include <QString>
#include <QVariant>

class QSqlRecord;

namespace cave::upgrade {

// A catalogue value as text: text BLOBs decoded from UTF-8, trimmed.
QString catalogueText(const QVariant& value);

// The data type of a row carrying RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE,
// RDB$FIELD_LENGTH, RDB$FIELD_PRECISION, RDB$FIELD_SCALE,
// RDB$CHARACTER_LENGTH, RDB$SEGMENT_LENGTH and CHARSET (character set
// name); empty for a type this reader does not know.
QString dataTypeText(const QSqlRecord& row);

// The type of a field or parameter: its user domain when it has one, its
// COMPUTED BY source when computed, else its data type.
QString fieldTypeText(const QSqlRecord& row);

// The catalogue columns that dataTypeText needs, for a RDB$FIELDS alias F
// joined to RDB$CHARACTER_SETS alias CS.
QString fieldTypeColumns();

} // namespace cave::upgrade
