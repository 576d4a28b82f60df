// Gives the wine sheet its knowledge-base hooks: the search that fills a new
// wine, the "Publish" command, and the send after a save.
#pragma once

namespace cave::memdata {
class MemData;
}

namespace cave::winesheet {

class TF_Vin;

void installKnowledgeBase(TF_Vin& sheet);

// Fills the wine being entered from the chosen row of the search (its
// varieties and producer tables may be null) and makes it the sheet's wine.
void importChosenWine(TF_Vin& sheet, const memdata::MemData& wine, memdata::MemData* varieties,
                      memdata::MemData* producer);

} // namespace cave::winesheet
