// A picture file named by a field, shown fitted into its label on a colour.
#pragma once

#include "FieldBinding.h"

#include <QColor>
#include <QImage>

class QLabel;

namespace cave::ui::dataaware {

// A picture larger than `box` in either direction is scaled into a picture
// of the box's size filled with `colour`, keeping its proportions and
// centred (the free margin halved, rounded down); a smaller one keeps its
// size. Transparent parts show `colour`.
QImage fitPicture(const QImage& picture, const QSize& box, const QColor& colour);

// Reads a picture file; a null image when it is missing or unreadable.
QImage readPicture(const QString& path);

class PictureBinding : public FieldBinding {
    Q_OBJECT
  public:
    PictureBinding(RecordSource* source, const QString& field, QLabel* label, QColor background);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool) override {}

  private:
    QLabel* m_label;
    QColor m_background;
};

} // namespace cave::ui::dataaware
