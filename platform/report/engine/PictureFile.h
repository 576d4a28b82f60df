// Picture files read whole for reports: the engine's images and the
// report libraries' label pictures.
#pragma once

#include "ReportExport.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace cave::report {

// The picture of a file; null when the file is missing or unreadable, is
// not a picture, is cut short (isWholePicture) or decodes to nothing. With
// `drawnSize`, a picture more than twice as large both ways is decoded near
// twice that size (a large photo drawn small needs no more).
CAVE_REPORT_EXPORT QImage readWholePicture(const QString& file, const QSize& drawnSize = QSize());

} // namespace cave::report
