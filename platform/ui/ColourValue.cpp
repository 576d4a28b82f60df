/*
 * Converts between QColor and the stored integer, with red in the low byte and blue in bits 16 to
 * 23; negative or non-numeric values give an invalid colour.
 */
#include "ColourValue.h"

namespace cave::ui {

QColor colourFromValue(const QVariant& value)
{
    if (value.isNull())
        return QColor();
    bool ok = false;
    const qlonglong v = value.toString().trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        return QColor();
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int colourToValue(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace cave::ui
