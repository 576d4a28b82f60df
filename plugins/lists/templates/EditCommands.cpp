/*
 * Keeps one spec row per edit command and turns it into Qt objects: describeEditCommand sets the
 * caption, hint and picture, createEditCommand makes a named action that calls back, and
 * editCommandButton makes a named ActionButton over it.
 */
#include "EditCommands.h"

#include "ActionButton.h"
#include "Globals.h"
#include "Language.h"
#include "PictureLoader.h"

#include <QAction>

#include <iterator>

namespace cave::forms {

namespace {

using C = EditCommand;

// In the order of EditCommand.
const EditCommandSpec kCommands[] = {
    {C::New, "A_Nouveau", "BtnNouveau", "New", nullptr, "new32x32.bmp", "new.bmp"},
    {C::Edit, "A_Modifier", "BtnEdit", "Edit", nullptr, "crayon32x32.bmp", "edit24_h.bmp"},
    {C::Delete, "A_Supprimer", "BtnDelete", "Delete", nullptr, "erase32x32.bmp", "cross24.bmp"},
    {C::Cancel, "A_Annuler", "BtnCancel", "Cancel", nullptr, "cancel32x32.bmp", "Undo-2.bmp"},
    {C::Post, "A_Valider", "BtnOK", "Post", nullptr, "save32x32.bmp", "save24.bmp"},
    {C::Ok, "A_OK", "BtnOK", "OK", nullptr, "save32x32.bmp", "save24.bmp"},
    {C::Close, "A_Fermer", "BtnClose", "Close", "Close.Hint", "close32x32.bmp", "close.bmp"},
};
// editCommandSpec uses the enumerator as the row index; this check covers the row count only, so
// the order is kept by hand.
static_assert(std::size(kCommands) == std::size_t(C::Close) + 1, "one row per command, in the enum's order");

} // namespace

const EditCommandSpec& editCommandSpec(EditCommand command)
{
    // Close, the last enumerator, is row 6.
    return kCommands[std::size_t(command)];
}

void describeEditCommand(QAction* action, EditCommand command, CommandSize size, const QString& section)
{
    const EditCommandSpec& spec = editCommandSpec(command);
    action->setText(GetLangText(QLatin1String(spec.captionKey), section));
    // The hint key is looked up without the window's section.
    action->setToolTip(spec.hintKey ? GetLangText(QLatin1String(spec.hintKey)) : QString());
    // Large picks the 32-pixel file and Small the 24-pixel one.
    const char* picture = size == CommandSize::Large ? spec.largePicture : spec.smallPicture;
    // A missing picture leaves the command without one.
    action->setIcon(ui::loadGlyph(globals().imagesFolder + QLatin1String(picture)));
}

QAction* createEditCommand(QWidget* window, EditCommand command, CommandSize size, std::function<void()> run,
                           const QString& section)
{
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(editCommandSpec(command).action));
    describeEditCommand(action, command, size, section);
    // The window is the connection's context, so run is no longer called once the window is
    // destroyed.
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run)] { run(); });
    return action;
}

ActionButton* editCommandButton(QAction* action, EditCommand command, QWidget* parent)
{
    auto* button = new ActionButton(action, parent);
    // Post and Ok both give the name BtnOK, so their buttons share that name.
    button->setObjectName(QLatin1String(editCommandSpec(command).button));
    return button;
}

} // namespace cave::forms
