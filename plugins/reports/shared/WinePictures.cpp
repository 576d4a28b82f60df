/*
 * Sets a wine header's star images and its label picture from the current row of `Cave`.
 */
#include "WinePictures.h"

#include "DM_Report.h"

#include <QFileInfo>

namespace cave::reports {

using report::TqlImage;

namespace {

QString labelFile(TDM_Report& dm)
{
    auto& cave = dm.table(QStringLiteral("Cave"));
    const QVariant v = cave.value(QStringLiteral("VIN_ETIQUETTE"));
    // A null column gives an empty name, which labelPictureExists treats as no picture.
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

void showStars(report::TqlReport& report, const QVariant& rating)
{
    // A rating of 3 shows qlStar1 to qlStar3 and hides qlStar4 and qlStar5. Star items missing
    // from the layout are skipped.
    const int stars = rating.isNull() ? 0 : rating.toInt();
    for (int i = 1; i <= 5; ++i) {
        if (auto* star = report.find<TqlImage>(QStringLiteral("qlStar%1").arg(i)))
            star->SetVisible(stars >= i);
    }
}

bool labelPictureExists(TDM_Report& dm)
{
    const QString file = labelFile(dm);
    return !file.isEmpty() && !QFileInfo(file).fileName().trimmed().isEmpty() && QFileInfo(file).isFile();
}

bool fitLabelPicture(TDM_Report& dm, const QColor& background, QStringList* failed)
{
    auto* image = dm.qlReportbase().find<TqlImage>(QStringLiteral("ImageEtiquette"));
    if (!image)
        return false;
    // The image is cleared first, so a wine without a picture shows none of the previous wine's.
    image->ClearPicture();
    if (!labelPictureExists(dm))
        return false;
    const QString file = labelFile(dm);
    if (dm.FitPictureIntoImage(file, *image, background))
        return true;
    // A file is recorded at most once, however many wines name it.
    if (failed && !failed->contains(file))
        failed->append(file);
    return false;
}

} // namespace cave::reports
