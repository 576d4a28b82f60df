// Cell texts: values formatted by a column's kind and display format.
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace cave::ui {

struct GridColumn;

// The picture of money without a column format of its own: two decimals.
inline const QString kMoneyPicture = QStringLiteral("# ##0.00");

// A cell the grid shows as a number: its value, the picture its text is
// made with ("" for a plain number) and a unit typed after it (" °C").
struct CellNumber {
    double value = 0;
    QString picture;
    QString unit;
};

// A number through a picture format: '0' a required digit, '#' an optional
// one, '.' the decimal point, ' ' or ',' between integer digits a group
// separator (',' the locale's, ' ' a space); text before and after the
// digits is kept ("0.00 L"). "#" shows 0 as an empty text.
QString formatNumber(double value, const QString& format, const QLocale& locale = QLocale());

// The text a cell shows (or exports) for a raw value. Check boxes, pictures
// and colours show no text; an image combo shows its item's description.
QString cellText(const GridColumn& column, const QVariant& value, const QLocale& locale = QLocale());

// The text a value has in an export: like cellText, but check boxes give
// their stored value.
QString exportText(const GridColumn& column, const QVariant& value, const QLocale& locale = QLocale());

// Whether exportText is not empty; numbers and valid dates are told without
// formatting them.
bool hasExportText(const GridColumn& column, const QVariant& value, const QLocale& locale = QLocale());

// The picture a column's numbers are shown with ("" for plain numbers).
QString numberPicture(const GridColumn& column);

// A value as the number its cell shows: numbers of number, money and text
// columns, and in number and money columns a number typed as text, with or
// without a unit after it ("16", "16,5 °C"), read as every typed number is
// (readTypedNumber, in the program language). Nothing for drop-down, check
// box, picture and colour columns (their text is what the user reads), nor
// for a text that holds no single number ("12-14 °C") or reads two ways.
std::optional<CellNumber> numberOfCell(const GridColumn& column, const QVariant& value);

} // namespace cave::ui
