// The main window's data: the cellar list with its purchases and exits, the
// label list and the vintage chart, loaded on the shared data module.
#pragma once

#include "DataError.h"
#include "MemData.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace cave::maindata {

// Drink indicator of one wine: -1 no years known, 0 keep, 1 ready, 2 at or
// past the peak. NULL counts as 0; a value that is not a number makes both 0.
int drinkIndicator(const QVariant& drinkFrom, const QVariant& peakFrom, int currentYear);

class TDM_Main {
  public:
    TDM_Main();
    TDM_Main(const TDM_Main&) = delete;
    TDM_Main& operator=(const TDM_Main&) = delete;

    // Connects the shared data module when needed, loads V_CAVE (with the
    // condition, when given, ordered by VIN_IDX), optionally the purchases and
    // the exits, then disconnects, also after a failure. Answers the number
    // of wines, or the failure's text.
    Result<int> LoadCellar(bool withEntries, bool withExits, const QString& where = QString());
    // How LoadCellar runs its reading (the connection's work, which may be
    // long): by default here; the main window runs it beside its thread,
    // the cellar tables' signals held back meanwhile.
    using Runner = std::function<void(const std::function<void()>& read)>;
    void setReadRunner(Runner runner) { m_readRunner = std::move(runner); }

    // Recomputes the field indic_boire of every row of MD_Cave and goes to
    // its first row; raises DataError when the view lacks the year fields.
    void ComputeDrinkIndicator();

    // Recomputes and stores one wine's stock through SPU_VINS_CALCUL_STOCK,
    // in the caller's open transaction, else in one of its own that it
    // commits (connecting when needed, and staying so). False on an error or
    // an unknown wine (its own transaction rolled back; the caller's marked
    // failed); stock is then 0.
    bool CalcStock(int wineKey, int& stock, int& exits, int& entries);

    // Loads <application folder>"vintage_code.csv" into MD_VintageCode.
    void LoadVintageChart();
    // Stars 0 to 5 from the chart's score of that region, colour and year;
    // a colour below 1 matches the region alone. Reads the file at each call.
    int VintageStars(int region, int colour, int year);
    // The same, empty when the chart has no row for the region and colour or
    // no column for the year: the vintage is unknown, not bad.
    std::optional<int> ChartedStars(int region, int colour, int year);

    // Source of the current year (tests set a fixed one).
    void setCurrentYear(std::function<int()> currentYear) { m_currentYear = std::move(currentYear); }

    memdata::MemData MD_Cave;
    memdata::MemData MD_Entrees;
    memdata::MemData MD_Sorties;
    memdata::MemData MD_Etiquette;
    memdata::MemData MD_VintageCode;

  private:
    void loadCellarTables(bool withEntries, bool withExits, const QString& where);
    std::optional<int> chartStars(int region, int colour, int year);

    std::function<int()> m_currentYear;
    Runner m_readRunner;
};

} // namespace cave::maindata
