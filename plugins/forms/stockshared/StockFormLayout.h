// The layout the exit and purchase forms share: the title, the fields at
// the left, the wine's description at the right, then the buttons "BtnOK"
// (glyph "save24.bmp") and "BtnCancel" (glyph "Undo-2.bmp", rejects).
#pragma once

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace cave::stock {

// Lays out `dialog` and answers its OK button.
QPushButton* arrangeStockForm(QDialog* dialog, QLayout* fields, QWidget* description);

} // namespace cave::stock
