// Sending one saved wine to the knowledge base: old upload files removed,
// the upload window, then the web server asked to import what arrived.
#pragma once

class QWidget;

namespace cave {
class TDM_Objet;
}

namespace cave::winesheet {

// True when the upload window reported success (the import calls follow;
// their answers are not read).
bool SendWineToKnowledgeBase(TDM_Objet& dm, int wineKey, QWidget* parent = nullptr);

} // namespace cave::winesheet
