/*
 * Creates commands for the form windows. Each QAction is parented to the bar's window and carries
 * the caption, the picture and the handler. addButton then wraps it in a plain ActionButton or a
 * large tool button and appends it to the bar's layout. addRecordCommandBar builds the six record
 * commands in layout order and writes each action back through the pointers it is given.
 */
#include "CommandButtons.h"

#include "ActionButton.h"
#include "MEM_FS_FicheModele.h"
#include "PictureLoader.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace cave::forms {

namespace {

QAbstractButton* addButton(QWidget* bar, CommandStyle style, QAction* action)
{
    // Plain style gets an ActionButton, 32 pixels tall at least.
    if (style == CommandStyle::Plain) {
        auto* button = new ActionButton(action, bar);
        button->setMinimumHeight(32);
        bar->layout()->addWidget(button);
        return button;
    }
    auto* button = new QToolButton(bar);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setMinimumWidth(64);
    // A tool button takes the action's state but not whether it is shown.
    button->setVisible(action->isVisible());
    // Keeps the button hidden or shown whenever the action changes.
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setVisible(action->isVisible()); });
    bar->layout()->addWidget(button);
    return button;
}

} // namespace

QAction* addCommand(QWidget* bar, CommandStyle style, const char* name, const QString& caption, const char* picture,
                    std::function<void()> run)
{
    QWidget* window = bar->window();
    // Parented to the window, the action lives as long as the window and can be found there by its
    // object name.
    auto* action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    action->setIcon(ui::loadGlyph(TMEM_FS_FicheModele::imagePath(QLatin1String(picture))));
    QObject::connect(action, &QAction::triggered, window, [run] { run(); });
    addButton(bar, style, action);
    return action;
}

QAction* addEditCommand(QWidget* bar, CommandStyle style, EditCommand command, std::function<void()> run,
                        const QString& section)
{
    QAction* action = createEditCommand(bar->window(), command,
                                        style == CommandStyle::Large ? CommandSize::Large : CommandSize::Small,
                                        std::move(run), section);
    // The button takes its object name from the command table.
    addButton(bar, style, action)->setObjectName(QLatin1String(editCommandSpec(command).button));
    return action;
}

QWidget* addRecordCommandBar(QWidget* window, const RecordCommandHandlers& run, const QString& newSection,
                             const RecordCommandActions& actions)
{
    auto* bar = new QWidget(window);
    auto* band = new QHBoxLayout(bar);
    band->setContentsMargins(0, 0, 0, 0);
    const auto add = [bar](EditCommand command, const std::function<void()>& handler, const QString& section = {}) {
        return addEditCommand(bar, CommandStyle::Plain, command, handler, section);
    };
    *actions.create = add(EditCommand::New, run.create, newSection);
    *actions.edit = add(EditCommand::Edit, run.edit);
    *actions.remove = add(EditCommand::Delete, run.remove);
    *actions.cancel = add(EditCommand::Cancel, run.cancel);
    *actions.post = add(EditCommand::Post, run.post);
    // The stretch pushes Close to the far end of the bar.
    band->addStretch(1);
    *actions.close = add(EditCommand::Close, run.close);
    return bar;
}

} // namespace cave::forms
