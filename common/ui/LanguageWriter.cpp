/*
 * Writes a form's translatable texts into the current language file. SaveLanguageFile clears the
 * form's section and walks every descendant object. It leaves out unnamed, Qt-internal and
 * text-less kinds through skipped, and writes captions and tooltips read through GetComponentText.
 * Tab widgets are written per tab. Empty texts are never written, so a component without text
 * leaves no key. The file is saved once at the end, and a failure goes to the file-not-written
 * box.
 */
#include "LanguageWriter.h"

#include "FileErrorBox.h"

#include "IniFile.h"
#include "Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>

namespace cave {

namespace {

QString propertyText(const QObject* object, const QString& propertyName)
{
    // "hint" is matched case-insensitively. Any other property name reads the caption.
    const bool hint = propertyName.compare(QLatin1String("hint"), Qt::CaseInsensitive) == 0;
    const char* const names[] = {"text", "title"};
    if (hint) {
        // An action without a tooltip of its own reports its text as tooltip.
        const auto* action = qobject_cast<const QAction*>(object);
        // Ampersands and "..." are stripped before comparing. An action with text "&Open..." and
        // tooltip "Open" counts as having no tooltip of its own, so it yields empty and no Hint
        // key is written.
        if (action &&
            action->toolTip() == QString(action->text()).remove(QLatin1Char('&')).remove(QStringLiteral("...")))
            return {};
        return object->property("toolTip").toString().trimmed();
    }
    // "text" is tried before "title", so an object with both reports its text. An object lacking a
    // property gives an invalid variant, and the loop moves to the next name.
    for (const char* name : names) {
        const QVariant v = object->property(name);
        if (v.isValid())
            return v.toString().trimmed();
    }
    return {};
}

// Toolbar and large buttons, sub-menus, separators and lookup combos carry
// no texts of their own.
bool skipped(const QObject* object)
{
    const QString name = object->objectName();
    // Unnamed objects have no key to write under, and "qt_" names belong to Qt's own internal
    // children.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return true;
    if (qobject_cast<const QToolButton*>(object) || qobject_cast<const QMenu*>(object) ||
        qobject_cast<const QComboBox*>(object))
        return true;
    const auto* action = qobject_cast<const QAction*>(object);
    return action && (action->isSeparator() || action->menu());
}

void writeText(ini::IniFile& file, const QString& section, const QString& key, const QString& text)
{
    if (!text.isEmpty())
        file.writeString(section, key, text);
}

void writeComponent(ini::IniFile& file, const QString& section, const QObject* object)
{
    const QString name = object->objectName();
    // A tab widget writes only its tab titles, numbered from 0: "Tabs" with two pages gives
    // Tabs_0.Caption and Tabs_1.Caption, with no caption or hint of its own.
    if (const auto* tabs = qobject_cast<const QTabWidget*>(object)) {
        for (int i = 0; i < tabs->count(); ++i)
            writeText(file, section, name + QLatin1Char('_') + QString::number(i) + QStringLiteral(".Caption"),
                      tabs->tabText(i).trimmed());
        return;
    }
    writeText(file, section, name + QStringLiteral(".Caption"), GetComponentText(object, QStringLiteral("caption")));
    writeText(file, section, name + QStringLiteral(".Hint"), GetComponentText(object, QStringLiteral("hint")));
}

} // namespace

QString GetComponentText(const QObject* component, const QString& propertyName)
{
    if (!component)
        return {};
    // skipped() excludes tool buttons from SaveLanguageFile, so this branch only serves direct
    // callers.
    if (const auto* button = qobject_cast<const QToolButton*>(component); button && button->defaultAction()) {
        const QString fromAction = propertyText(button->defaultAction(), propertyName);
        if (!fromAction.isEmpty())
            return fromAction;
    }
    return propertyText(component, propertyName);
}

bool SaveLanguageFile(const QWidget* form)
{
    const QString path = languageFilePath();
    // A missing form or language file counts as success, and nothing is written.
    if (!form || path.isEmpty())
        return true;
    ini::IniFile file(path);
    const QString section = form->objectName();
    // Erasing first drops the keys of components that were removed or have lost their text.
    if (file.sectionExists(section))
        file.eraseSection(section);
    for (const QObject* child : form->findChildren<QObject*>()) {
        if (!skipped(child))
            writeComponent(file, section, child);
    }
    // Nothing reaches disk before this save.
    if (const Status saved = file.save(); !saved) {
        ui::showFileNotWritten(path, saved.error());
        return false;
    }
    return true;
}

} // namespace cave
