// The producers' data: the list under a filter, the one producer being
// edited with its country, region and sub-region lists, its save, and its
// delete (the wines lose their producer in the same transaction).
#pragma once

#include "BoundFilter.h"
#include "MemData.h"
#include "Result.h"

namespace cave {
class TDM_Objet;
}

namespace cave::prod {

class TDM_Prod {
  public:
    explicit TDM_Prod(TDM_Objet& dm) : m_dm(dm) {}

    memdata::MemData MD_L_Prod;
    memdata::MemData MD_F_Prod;
    memdata::MemData MD_F_L_Pays;
    memdata::MemData MD_F_L_Regions;
    memdata::MemData MD_F_L_SousRegions;

    // Producers with a key above 0 under the filter.
    void LoadProducerList(const forms::BoundFilter& filter);
    // The producer with the key (none for -1), with the mark field.
    void LoadProducer(int key);
    void LoadCountries();
    // The regions of a country, the sub-regions of a region; a null key lists none.
    void LoadRegions(const QVariant& country);
    void LoadSubRegions(const QVariant& region);

    // Writes the producer row; false (reported) leaves its mark.
    bool SaveProducer();
    Result<int> winesOfProducer(int key);
    // The wines' producer cleared and the producer deleted, all or nothing.
    Status DeleteProducer(int key);

  private:
    TDM_Objet& m_dm;
};

} // namespace cave::prod
