/*
 * A small cell editor: a swatch button takes most of the width, and a clear button sits beside it.
 * The swatch opens the colour dialog and the clear button sets an invalid colour. Both report a
 * user change through colourEdited; setColour called from code emits nothing. The swatch icon is
 * redrawn on every change.
 */
#include "ColourPicker.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace cave::ui {

ColourPicker::ColourPicker(QWidget* parent) : QWidget(parent), m_swatch(new QPushButton(this))
{
    auto* clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("clearColour"));
    clear->setText(QStringLiteral("\u00D7"));
    m_swatch->setObjectName(QStringLiteral("chooseColour"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_swatch, 1);
    layout->addWidget(clear);
    // Focusing the picker as a cell editor moves focus to the swatch.
    setFocusProxy(m_swatch);
    // A filled background keeps the cell painted beneath the editor from showing through.
    setAutoFillBackground(true);
    connect(m_swatch, &QPushButton::clicked, this, [this] {
        if (choose())
            emit colourEdited();
    });
    connect(clear, &QToolButton::clicked, this, [this] {
        setColour(QColor());
        emit colourEdited();
    });
    showColour();
}

void ColourPicker::setColour(const QColor& colour)
{
    m_colour = colour;
    showColour();
}

bool ColourPicker::choose()
{
    // The dialog opens at the current colour, or at white when there is none. A cancelled dialog
    // returns an invalid colour, and the current one is kept.
    const QColor chosen = QColorDialog::getColor(m_colour.isValid() ? m_colour : QColor(Qt::white), this);
    if (!chosen.isValid())
        return false;
    setColour(chosen);
    return true;
}

void ColourPicker::showColour()
{
    QPixmap swatch(40, 12);
    // With no colour, the swatch is drawn transparent.
    swatch.fill(m_colour.isValid() ? m_colour : QColor(Qt::transparent));
    m_swatch->setIcon(QIcon(swatch));
    m_swatch->setIconSize(swatch.size());
}

} // namespace cave::ui
