// Cell texts: values formatted by a column's kind and display format.
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace cave::ui {

struct GridColumn;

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

} // namespace cave::ui
