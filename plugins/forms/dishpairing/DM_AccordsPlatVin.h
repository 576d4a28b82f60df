// The dishes' data: the list under a filter, one dish with its categories
// and paired appellations, the candidates to add, and the writes: a dish
// saved with its links, or deleted with them, each in one transaction.
#pragma once

#include "BoundFilter.h"
#include "MemData.h"
#include "Result.h"

#include <QList>

namespace cave {
class TDM_Objet;
}

namespace cave::dishpairing {

// A dish as the edit window hands it over.
struct Dish {
    QVariant key; // null for a new dish
    QString name;
    QList<int> categories;
    QList<int> appellations;
};

class TDM_AccordsPlatVin {
  public:
    explicit TDM_AccordsPlatVin(TDM_Objet& dm) : m_dm(dm) {}

    memdata::MemData MD_L_Accords;
    memdata::MemData MD_F_Accord;
    memdata::MemData MD_F_L_CategPlat;
    memdata::MemData MD_F_L_PlatCateg;
    memdata::MemData MD_F_Appellations;
    memdata::MemData MD_Liste_App;

    void loadList(const forms::BoundFilter& filter);
    // The dish with the key, its categories and its appellations.
    void loadDish(int key);
    void loadDishLinks(int key);
    void loadCandidates();

    Result<bool> nameExists(const QString& name);
    // The dish row and its links; the key of the dish (a new one drawn from the counter).
    Result<int> saveDish(const Dish& dish);
    // The dish, its pairings and its category links.
    Status deleteDish(int key);

  private:
    TDM_Objet& m_dm;
};

} // namespace cave::dishpairing
