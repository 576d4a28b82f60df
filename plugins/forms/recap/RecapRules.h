// The summary's rules that need no window: rounding half to even, the
// places of a rack by its layout, the amounts shown as currency, and the
// period dates read in any usual form and written in one.
#pragma once

#include <QDate>
#include <QString>

namespace cave::recap {

// Rounds to `decimals` places, a tie going to the even neighbour.
double roundHalfEven(double value, int decimals = 0);
// Places of a rack of X columns and Y rows in the named layout.
int rackPlaces(const QString& layout, int x, int y);
// A stored sum as currency (four decimals carried); empty stays empty.
QString currencyText(const QString& stored);
// "dd/MM/yyyy", also "d/M/yyyy", "yyyy-MM-dd" and "dd.MM.yyyy"; invalid when none fits.
QDate readPeriodDate(const QString& text);
// Always "dd/MM/yyyy"; empty for an invalid date.
QString writePeriodDate(const QDate& date);

} // namespace cave::recap
