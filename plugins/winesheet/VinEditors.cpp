/*
 * Provides small factories that create a named widget on parent and bind it to one field of a
 * RecordSource, so form code can build and bind in one call. Each binding is created along with
 * its widget. Only boundLookup hands its binding back, through an optional out parameter. caption
 * and pictureButton make the translated labels and picture buttons that sit beside the bound
 * editors.
 */
#include "VinEditors.h"

#include "Globals.h"
#include "Language.h"
#include "NumberRefusalBox.h"
#include "PictureLoader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace cave::winesheet {

using namespace ui::dataaware;

QLineEdit* boundLine(QWidget* parent, const char* name, RecordSource* source, const char* field, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    auto* binding = new LineEditBinding(source, QLatin1String(field), edit);
    // Read-only is set on the binding, not on the line edit itself.
    binding->setReadOnly(readOnly);
    return edit;
}

QLineEdit* boundNumber(QWidget* parent, const char* name, RecordSource* source, const char* field,
                       const NumberColumn& column, int decimals, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    auto* binding = new NumberBinding(source, QLatin1String(field), edit, column, decimals);
    binding->setReadOnly(readOnly);
    // A refused entry is reported with its text, its reason and the binding's number column. The
    // binding is the connection's context, so reports stop when it is gone.
    QObject::connect(binding, &NumberBinding::refused, binding, [binding](const QString& text, NumberRefusal reason) {
        ShowNumberRefusal(text, reason, binding->column());
    });
    return edit;
}

QComboBox* boundLookup(QWidget* parent, const char* name, RecordSource* source, const char* field,
                       memdata::MemData* list, const char* key, const char* display, LookupBinding** binding)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    auto* b = new LookupBinding(source, QLatin1String(field), combo, list, QLatin1String(key), QLatin1String(display));
    // 0 is given as the binding's cleared value. A null binding pointer means the caller does not
    // want the binding.
    b->setClearedValue(0);
    if (binding)
        *binding = b;
    return combo;
}

QLabel* boundLabel(QWidget* parent, const char* name, RecordSource* source, const char* field)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    new LabelBinding(source, QLatin1String(field), label);
    return label;
}

QLabel* caption(QWidget* parent, const char* key, bool formSection)
{
    const QString k = QLatin1String(key);
    // Uses the same section rule as the action captions: F_Vin when formSection is set, otherwise
    // the default section.
    return new QLabel(formSection ? GetLangText(k, QStringLiteral("F_Vin")) : GetLangText(k), parent);
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& picture, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // The picture is a file name appended to the global images folder.
    button->setIcon(ui::loadGlyph(globals().imagesFolder + picture));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace cave::winesheet
