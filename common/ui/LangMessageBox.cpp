/*
 * Looks up message texts by key in the language file and shows them through keyedMessageBox, with
 * the program title as caption and the key passed along.
 */
#include "LangMessageBox.h"

#include "Globals.h"
#include "MessageBox.h"

namespace cave {

int ShowLangMessage(unsigned flags, const QString& key, const QStringList& args, const QString& section)
{
    QString text = GetLangMessage(key, args, section);
    if (text.isEmpty())
        text = key;
    // Nonzero flags replace the default style entirely. A caller passing only an icon therefore
    // gets no system-modal or topmost flags.
    const unsigned style = flags != 0 ? flags : (ui::mb::SystemModal | ui::mb::SetForeground | ui::mb::TopMost);
    ui::keyedMessageBox(key, text, globals().applicationTitle, style);
    return ui::IDCANCEL;
}

int AskLangQuestion(const QString& key, const QStringList& args, const QString& section)
{
    QString text = GetLangMessage(key, args, section);
    if (text.isEmpty())
        text = key;
    const unsigned style =
        ui::mb::YesNo | ui::mb::IconQuestion | ui::mb::DefButton2 | ui::mb::SystemModal | ui::mb::TopMost;
    // Returns whatever keyedMessageBox reports for the pressed button.
    return ui::keyedMessageBox(key, text, globals().applicationTitle, style);
}

} // namespace cave
