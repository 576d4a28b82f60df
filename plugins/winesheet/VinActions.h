// The actions of the wine sheet: one table of names, caption keys, pictures,
// shortcuts and the state in which each is enabled, and the rule that
// applies those states.
#pragma once

#include <QString>

namespace cave::ui {
class ActionList;
}

namespace cave::winesheet {

// When an action may run.
enum class Availability {
    AtRest,       // the wine is not being edited
    OnWine,       // at rest on a wine that is stored
    Editing,      // the wine is being edited or inserted
    Drinkable,    // at rest with bottles in stock
    OriginPicker, // editing, and not in the consume mode
    ExitsEditing, // the exit table has edits pending
};

struct VinActionSpec {
    const char* name;
    const char* captionKey;
    bool formSection;    // caption in section F_Vin, else CommonMessages
    const char* picture; // file of the images folder, or null
    const char* shortcut;
    Availability availability;
};

// The sheet's actions in ribbon order.
const VinActionSpec* vinActions(int& count);

// Creates every action with its caption, hint and picture.
void createVinActions(ui::ActionList& actions, const QString& imagesFolder);

struct SheetState {
    bool editing = false;
    bool onWine = false; // a stored wine is shown
    int quantity = 0;
    int openMode = 0;
    bool exitsEditing = false;
};

// Enables each action by its availability; "New vintage" and "Search
// online" are also shown only while enabled.
void applyActionStates(ui::ActionList& actions, const SheetState& state);

} // namespace cave::winesheet
