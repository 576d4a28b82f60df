// Paper of the built-in layouts: Letter where the system measures in US
// units, A4 elsewhere. Layouts keep to the width and height both share.
#pragma once

#include <QLocale>

namespace cave::report {
class TqlReport;
}

namespace cave::reports {

void applyLocalePaper(report::TqlReport& report, const QLocale& locale = QLocale::system());

} // namespace cave::reports
