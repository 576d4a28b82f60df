// Commands of the form plug-ins' windows: an action with its picture from
// the program's images folder and a button that follows it, added to a bar.
#pragma once

#include "EditCommands.h"

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace cave::forms {

enum class CommandStyle {
    Large, // 32-pixel picture above the caption (list windows)
    Plain, // a push button with the picture beside the caption (record windows)
};

// The action `name` of `bar`'s window; the button goes at the end of `bar`'s layout.
QAction* addCommand(QWidget* bar, CommandStyle style, const char* name, const QString& caption, const char* picture,
                    std::function<void()> run);

// One of the editing commands as the command table describes it; `section`
// holds the caption when the window words it its own way.
QAction* addEditCommand(QWidget* bar, CommandStyle style, EditCommand command, std::function<void()> run,
                        const QString& section = QString());

// The bar of a record window: New, Edit, Delete, Cancel, Post and, at the
// far end, Close; "New" worded in the window's section `newSection`. Each
// command's action is stored where `actions` points; the bar is returned.
struct RecordCommandHandlers {
    std::function<void()> create, edit, remove, cancel, post, close;
};
struct RecordCommandActions {
    QAction **create, **edit, **remove, **cancel, **post, **close;
};
QWidget* addRecordCommandBar(QWidget* window, const RecordCommandHandlers& run, const QString& newSection,
                             const RecordCommandActions& actions);

} // namespace cave::forms
