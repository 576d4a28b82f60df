// Writes the texts of a form into the current language file (the
// translators' action), one section per form.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace cave {

// The trimmed caption ("caption") or tooltip ("hint") of a component; for a
// button with a default action, the action's text unless that is empty.
QString GetComponentText(const QObject* component, const QString& propertyName);

// Replaces the form's section (named after the form) with the texts of its
// components: name.Caption, name.Hint, tabs as name_<i>.Caption. False, with
// a message, when the file cannot be written (it is then left as it was).
bool SaveLanguageFile(const QWidget* form);

} // namespace cave
