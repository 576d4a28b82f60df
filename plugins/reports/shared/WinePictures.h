// The pictures of a wine's header: its star rating and its fitted label.
#pragma once

#include <QColor>
#include <QString>

namespace cave::report {
class TqlReport;
}

namespace cave::reports {

class TDM_Report;

// Shows qlStar1 to qlStarN of `report` for a rating of N (0 to 5; null,
// 0 or less shows none).
void showStars(report::TqlReport& report, const QVariant& rating);

// Fits the current wine's label picture (VIN_ETIQUETTE of `Cave`) into
// the image ImageEtiquette; answers whether a picture was placed. A missing
// file or blank name places none; a file that fails to load places none
// and, when `failed` is given, is added to it (each file once).
bool fitLabelPicture(TDM_Report& dm, const QColor& background, QStringList* failed = nullptr);

// Whether the current wine names a label picture file that exists.
bool labelPictureExists(TDM_Report& dm);

} // namespace cave::reports
