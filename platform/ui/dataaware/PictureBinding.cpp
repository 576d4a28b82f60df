/*
 * Shows in a label the picture whose file path is the field's value. The binding is read-only and
 * never commits. readPicture gives a null image for a blank path, a path that is not a file, or an
 * unreadable image, and the label is then cleared. fitPicture places the picture in the label's
 * box over the background colour and shrinks it when it is too large.
 */
#include "PictureBinding.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace cave::ui::dataaware {

QImage fitPicture(const QImage& picture, const QSize& box, const QColor& colour)
{
    if (picture.isNull())
        return picture;
    // A picture that fits keeps its size; either way it is drawn on the
    // colour, which shows through its transparent parts.
    const bool fits = picture.width() <= box.width() && picture.height() <= box.height();
    const QSize size = fits ? picture.size() : box;
    // A picture too large for the box is scaled to fit while keeping its shape. For example,
    // 800x400 in a 200x200 box becomes 200x100, drawn at y 50.
    const QSize scaled = fits ? size : picture.size().scaled(box, Qt::KeepAspectRatio);
    // The output has no alpha channel, so transparent parts of the picture show the fill colour.
    QImage out(size, QImage::Format_RGB888);
    out.fill(colour);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled),
                      picture);
    return out;
}

QImage readPicture(const QString& path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // The format is taken from the file's content, so a wrong extension still reads.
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
    // The label's size at the time the value is shown sets the box.
    m_label->setPixmap(QPixmap::fromImage(fitPicture(picture, m_label->size(), m_background)));
}

} // namespace cave::ui::dataaware
