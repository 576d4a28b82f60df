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

QLineEdit* boundLine(QWidget* parent, const char* name, RecordSource* source, const char* field);
QLineEdit* boundNumber(QWidget* parent, const char* name, RecordSource* source, const char* field, int decimals = 0,
                       int minimum = -1);
QComboBox* boundLookup(QWidget* parent, const char* name, RecordSource* source, const char* field,
                       memdata::MemData* list, const char* key, const char* display,
                       ui::dataaware::LookupBinding** binding = nullptr);
QLabel* boundLabel(QWidget* parent, const char* name, RecordSource* source, const char* field);
// A caption from the language file (section F_Vin when `formSection`).
QLabel* caption(QWidget* parent, const char* key, bool formSection = false);
// A small picture button of the images folder with a hint key of CommonMessages.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& picture, const QString& hint);

} // namespace cave::winesheet
