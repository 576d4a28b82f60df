// The drawing of every picture, by file name.
#pragma once

#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace cave::images {

using Draw = std::function<void(QPainter&, const QRectF&)>;
using Painters = QHash<QString, Draw>;

void addLargeIcons(Painters& painters);
void addSmallPictures(Painters& painters);
void addIllustrations(Painters& painters);

} // namespace cave::images
