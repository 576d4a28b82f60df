// The pictures of the preview's zoom and fit buttons, drawn in the text
// colour of a palette: a magnifier with a plus or a minus, a page in a frame
// (whole page) and a page with an arrow across it (page width).
#pragma once

#include "ReportLanguage.h"

#include <QIcon>
#include <QPalette>

namespace cave::report {

// A null icon for the commands that have no picture of their own.
QIcon previewIcon(ReportText command, const QPalette& palette);

} // namespace cave::report
