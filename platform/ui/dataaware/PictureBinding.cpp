#include "PictureBinding.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace cave::ui::dataaware {

QImage fitPicture(const QImage& picture, const QSize& box, const QColor& colour)
{
    if (picture.isNull() || (picture.width() <= box.width() && picture.height() <= box.height()))
        return picture.convertToFormat(QImage::Format_RGB888);
    const QSize scaled = picture.size().scaled(box, Qt::KeepAspectRatio);
    QImage out(box, QImage::Format_RGB888);
    out.fill(colour);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled),
                      picture);
    return out;
}

QImage readPicture(const QString& path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

PictureBinding::PictureBinding(RecordSource* source, const QString& field, QLabel* label, QColor background)
    : FieldBinding(source, field, label), m_label(label), m_background(std::move(background))
{
    m_label->setAlignment(Qt::AlignCenter);
    setReadOnly(true);
    refresh();
}

void PictureBinding::showValue(const QVariant& value)
{
    const QImage picture = readPicture(value.toString());
    if (picture.isNull()) {
        m_label->clear();
        return;
    }
    m_label->setPixmap(QPixmap::fromImage(fitPicture(picture, m_label->size(), m_background)));
}

} // namespace cave::ui::dataaware
