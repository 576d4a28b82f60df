// The three origin levels: their lists, names added and renamed, and the
// delete of a country, region or appellation with what hangs below it,
// refused while any row it would delete is still needed.
#pragma once

#include "MemData.h"
#include "Result.h"

namespace cave {
class TDM_Objet;
}

namespace cave::origins {

enum class Level { Country, Region, Appellation };

// Why a delete is refused; None lets it go on.
enum class DeleteRefusal { None, UsedByWines, DefaultRow, UsedByPairings, UsedByProducers, HasSubRegions };

class TDM_Origins {
  public:
    explicit TDM_Origins(TDM_Objet& dm) : m_dm(dm) {}

    memdata::MemData MD_Pays;
    memdata::MemData MD_Regions;
    memdata::MemData MD_Appellations;

    void loadCountries();
    void loadRegions(int country);
    void loadAppellations(int region);
    // The table of a level as loaded.
    memdata::MemData& list(Level level);

    Result<QString> nameOf(Level level, int key);
    // A new row under `parent` (ignored for countries); its key.
    Result<int> add(Level level, const QString& name, int parent);
    Status rename(Level level, int key, const QString& name);

    Result<DeleteRefusal> checkDelete(Level level, int key);
    // The row and every row below it, all or nothing.
    Status remove(Level level, int key);

  private:
    TDM_Objet& m_dm;
};

} // namespace cave::origins
