// The summary's data: one value per statement (a failure is that value's
// alone), the cellar's capacity, the oldest wines, the wines to drink, the
// bottles bought and drunk per month, and the bottles by one column.
#pragma once

#include "MemData.h"
#include "Result.h"

#include <QDate>

namespace cave {
class TDM_Objet;
}

namespace cave::recap {

enum class ChartColumn { DrinkType = 1, Appellation = 2, Vintage = 3 };

class TDM_Recap {
  public:
    explicit TDM_Recap(TDM_Objet& dm) : m_dm(dm) {}

    memdata::MemData MD_VieuxVins;
    memdata::MemData MD_ABoire;
    memdata::MemData MD_Cave;
    memdata::MemData MD_Achats;
    memdata::MemData MD_Consos;

    // The first column of the first row as trimmed text ("" for NULL).
    Result<QString> GetValeur(const QString& sql);
    Result<int> capacity();
    void loadOldestWines();
    void loadWinesToDrink(int year);
    // Bottles per month, bought or drunk, within the dates that are valid.
    void loadMonthly(const QDate& from, const QDate& to);
    void loadChart(ChartColumn column, bool largestFirst, bool byCount);

  private:
    TDM_Objet& m_dm;
};

} // namespace cave::recap
