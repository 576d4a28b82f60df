// Builds vintage chart lines for tests.
#pragma once

#include <QByteArray>
#include <QMap>

namespace cave::test {

// One chart line: codes, label, then noteI;garde;noteD for 2008 down to 1985.
// Years not in `scores` get "*"; `fields` below or above 75 gives a broken line.
inline QByteArray chartLine(const QByteArray& region, const QByteArray& colour, const QByteArray& label,
                            const QMap<int, QByteArray>& scores, int fields = 75)
{
    QList<QByteArray> parts{region, colour, label};
    for (int year = 2008; year >= 1985; --year)
        parts << scores.value(year, "*") << "B"
              << "*";
    while (parts.size() > fields)
        parts.removeLast();
    while (parts.size() < fields)
        parts << "*";
    return parts.join(';');
}

inline QByteArray chartHeader()
{
    QList<QByteArray> parts{"hg_code_region", "hg_code_couleur", "appellation"};
    for (int year = 2008; year >= 1985; --year) {
        const QByteArray y = QByteArray::number(year);
        parts << y + "_noteI" << y + "_garde" << y + (year == 1985 ? "_noted" : "_noteD");
    }
    return parts.join(';');
}

} // namespace cave::test
