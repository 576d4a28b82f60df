// Small parts the stock forms share: the title label and the quantity field.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace cave::stock {

// The large title "txtTitre" above a form's fields.
QLabel* formTitle(const QString& text, QWidget* parent);

// A right-aligned field that takes a whole number, also a negative one so
// that the form's check can refuse it.
QLineEdit* quantityEdit(const char* name, QWidget* parent);

// The quantity typed when it is a number above 0, else 0.
int positiveQuantity(const QString& text);

} // namespace cave::stock
