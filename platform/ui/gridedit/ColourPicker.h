// In-place editor of a colour cell: a swatch that opens the colour dialog,
// and a button that removes the colour. An invalid colour means none.
#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;

namespace cave::ui {

class ColourPicker : public QWidget {
    Q_OBJECT
  public:
    explicit ColourPicker(QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);
    // Opens the colour dialog; true when a colour was chosen.
    bool choose();

  signals:
    // The user picked or removed a colour.
    void colourEdited();

  private:
    void showColour();

    QColor m_colour;
    QPushButton* m_swatch;
};

} // namespace cave::ui
