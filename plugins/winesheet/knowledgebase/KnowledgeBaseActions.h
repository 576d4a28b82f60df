// Gives the wine sheet its knowledge-base hooks: the search that fills a new
// wine, the "Publish" command, and the send after a save.
#pragma once

namespace cave::winesheet {

class TF_Vin;

void installKnowledgeBase(TF_Vin& sheet);

} // namespace cave::winesheet
