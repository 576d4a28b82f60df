// Small parts the stock forms share: the title label and the quantity field.
#pragma once

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace cave::stock {

// The large title "txtTitre" above a form's fields.
QLabel* formTitle(const QString& text, QWidget* parent);

// A right-aligned field for a number of bottles; typedQuantity reads it.
QLineEdit* quantityEdit(const char* name, QWidget* parent);

// The bottles typed in a quantity field (NumberColumn::quantity()), or
// nothing after telling the user why: "QtyRequired" when blank, 0 or
// below, the number's own reason otherwise.
std::optional<int> typedQuantity(const QLineEdit* edit);

} // namespace cave::stock
