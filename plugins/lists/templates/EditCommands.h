// The commands of the editing windows' command bars, described once: the
// action's name, its button's name, the caption's and the hint's keys, and
// the pictures of a large and of a small button. The list editors, the
// record windows, the stock forms and the friends of an exit build their
// bars from this table.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace cave::forms {

class ActionButton;

enum class EditCommand { New, Edit, Delete, Cancel, Post, Ok, Close };

enum class CommandSize {
    Large, // 32-pixel pictures (the list windows)
    Small, // 24-pixel pictures (the record windows and the stock forms)
};

struct EditCommandSpec {
    EditCommand command;
    const char* action;
    const char* button;
    const char* captionKey; // section "CommonMessages" unless the window names its own
    const char* hintKey;    // or null
    const char* largePicture;
    const char* smallPicture;
};

const EditCommandSpec& editCommandSpec(EditCommand command);

// Gives `action` the command's caption, hint and picture (from the
// program's images folder); the caption's key is looked up in `section` when
// one is given. The action keeps its name.
void describeEditCommand(QAction* action, EditCommand command, CommandSize size, const QString& section = QString());

// A new action of `window`, named as the table says, that runs `run`.
QAction* createEditCommand(QWidget* window, EditCommand command, CommandSize size, std::function<void()> run,
                           const QString& section = QString());

// A button of `parent` that follows `action`, named as the table says.
ActionButton* editCommandButton(QAction* action, EditCommand command, QWidget* parent);

} // namespace cave::forms
