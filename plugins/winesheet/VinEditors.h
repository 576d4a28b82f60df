// Small builders for the sheet's tabs: an editor bound to a field of a data
// source, created with its object name, in one line each.
#pragma once

#include "ChoiceBindings.h"
#include "NumberBinding.h"
#include "RecordSource.h"
#include "TextBindings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace cave::winesheet {

using ui::dataaware::RecordSource;

// The number columns of the wine record, as the database declares them.
namespace columns {
inline NumberColumn year()
{
    return NumberColumn::integer(1500);
} // the editors' floor
inline NumberColumn whole()
{
    return NumberColumn::integer();
}
inline NumberColumn money()
{
    return NumberColumn::money();
}
inline NumberColumn quantity()
{
    return NumberColumn::quantity();
}
inline NumberColumn percent()
{
    return NumberColumn::numeric(5, 2);
}
} // namespace columns

// A read-only line only shows its field, in every state of the source.
QLineEdit* boundLine(QWidget* parent, const char* name, RecordSource* source, const char* field, bool readOnly = false);
// A number field that refuses, with a message, what its column cannot hold;
// a read-only one shows a computed figure in every state of the source.
QLineEdit* boundNumber(QWidget* parent, const char* name, RecordSource* source, const char* field,
                       const NumberColumn& column, int decimals = 0, bool readOnly = false);
QComboBox* boundLookup(QWidget* parent, const char* name, RecordSource* source, const char* field,
                       memdata::MemData* list, const char* key, const char* display,
                       ui::dataaware::LookupBinding** binding = nullptr);
QLabel* boundLabel(QWidget* parent, const char* name, RecordSource* source, const char* field);
// A caption from the language file (section F_Vin when `formSection`).
QLabel* caption(QWidget* parent, const char* key, bool formSection = false);
// A small picture button of the images folder with a hint key of CommonMessages.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& picture, const QString& hint);

} // namespace cave::winesheet
