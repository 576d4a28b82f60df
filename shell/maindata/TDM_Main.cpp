/*
 * Fills the main window's tables on the shared data module DM_Objet: the V_CAVE list, with a drink
 * indicator computed per row, and optionally the purchases and exits. LoadCellar connects only
 * when needed but always disconnects after, and can hand the reading to a runner. CalcStock runs
 * the stock procedure in a JoinOrOwn guard, so it joins a caller's transaction or commits its own.
 * The vintage chart is read from its file at each star lookup, searched for the region and colour,
 * then closed again.
 */
#include "TDM_Main.h"

#include "VintageChartFile.h"

#include "DM_Objet.h"
#include "Globals.h"
#include "TransactionGuard.h"
#include "WineStock.h"

#include <QDate>

#include <optional>

namespace cave::maindata {

using memdata::FieldType;
using memdata::MemField;

namespace {

// The MD_Cave field that ComputeDrinkIndicator fills.
const QString kDrinkIndicator = QStringLiteral("indic_boire");

// NULL gives 0; anything that is not a whole number gives nothing.
std::optional<int> yearValue(const QVariant& value)
{
    // A NULL year counts as "not known", the same as 0.
    if (value.isNull())
        return 0;
    bool ok = false;
    // For example " 2010 " gives 2010, while "n/a" gives nothing.
    const int year = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(year) : std::nullopt;
}

} // namespace

// With drink-from 2010 and peak 2015: year 2008 gives 0, year 2012 gives 1, and year 2020 gives 2.
// If either value is not a number, both become 0 and the result is -1.
int drinkIndicator(const QVariant& drinkFrom, const QVariant& peakFrom, int currentYear)
{
    const std::optional<int> from = yearValue(drinkFrom);
    const std::optional<int> peak = yearValue(peakFrom);
    const int b = from && peak ? *from : 0;
    const int a = from && peak ? *peak : 0;
    if (b == 0 && a == 0)
        return -1;
    if (currentYear < b)
        return 0;
    // With no peak known (a is 0), a wine stays ready from its drink-from year on; with drink-from
    // NULL and peak 2015, year 2012 gives 1.
    if (currentYear < a || a == 0)
        return 1;
    return 2;
}

// Defaults to the system date; setCurrentYear replaces it.
TDM_Main::TDM_Main() : m_currentYear([] { return QDate::currentDate().year(); })
{
    // Both tables get their fields here, so they have a layout before any load.
    MD_Etiquette.setFields({MemField{QStringLiteral("prod_idx"), FieldType::Integer},
                            MemField{QStringLiteral("etiquette"), FieldType::String, 100}});
    MD_VintageCode.setFields(vintage::vintageChartFields());
}

Result<int> TDM_Main::LoadCellar(bool withEntries, bool withExits, const QString& where)
{
    // The global module, which is null when no module exists.
    TDM_Objet* dm = DM_Objet;
    if (!dm)
        return Result<int>::failure(QStringLiteral("No data module."));
    try {
        if (!dm->connected()) {
            if (const Status connected = dm->ConnectDatabase(); !connected)
                return Result<int>::failure(connected);
        }
        const auto read = [&] { loadCellarTables(withEntries, withExits, where); };
        if (m_readRunner)
            m_readRunner(read);
        else
            read();
    } catch (const DataError& e) {
        // The disconnect's own result is ignored; the DataError's text is the one reported.
        static_cast<void>(dm->DisconnectDatabase());
        return Result<int>::failure(e.message());
    }
    if (const Status closed = dm->DisconnectDatabase(); !closed)
        return Result<int>::failure(closed);
    // The count of wines read into MD_Cave.
    return Result<int>::success(MD_Cave.recordCount());
}

void TDM_Main::loadCellarTables(bool withEntries, bool withExits, const QString& where)
{
    DM_Objet->LoadTable(QStringLiteral("V_CAVE"), MD_Cave, false, QStringLiteral("VIN_IDX"), where);
    // Runs right after V_CAVE loads. Its DataError reaches LoadCellar's catch, and the purchases
    // and exits are then not loaded.
    ComputeDrinkIndicator();
    if (withEntries)
        DM_Objet->LoadTable(QStringLiteral("V_ENTREES"), MD_Entrees, false, QStringLiteral("ENT_CODE_VIN, ENT_DATE"));
    if (withExits)
        DM_Objet->LoadTable(QStringLiteral("SORTIES"), MD_Sorties, false, QStringLiteral("SOR_CODE_VIN, SOR_DATE"));
}

void TDM_Main::ComputeDrinkIndicator()
{
    // An unloaded list is left alone, with no error.
    if (!MD_Cave.isActive())
        return;
    const int field = MD_Cave.fieldIndex(kDrinkIndicator);
    const int drinkFrom = MD_Cave.fieldIndex(QStringLiteral("VIN_BOIRE_DEBUT"));
    const int peakFrom = MD_Cave.fieldIndex(QStringLiteral("VIN_APOGEE_DEBUT"));
    if (field < 0 || drinkFrom < 0 || peakFrom < 0)
        throw DataError(QStringLiteral("V_CAVE lacks the drinking years or indic_boire."));
    // The year is read once, so every row is judged against the same year.
    const int year = m_currentYear();
    MD_Cave.disableControls();
    const int rows = MD_Cave.recordCount();
    for (int row = 0; row < rows; ++row) {
        const int value = drinkIndicator(MD_Cave.rowValue(row, drinkFrom), MD_Cave.rowValue(row, peakFrom), year);
        MD_Cave.setRowValue(row, field, value);
    }
    MD_Cave.enableControls();
    // The loop moves no cursor; this leaves the list on its first row.
    MD_Cave.first();
}

bool TDM_Main::CalcStock(int wineKey, int& stock, int& exits, int& entries)
{
    // Only stock is zeroed on failure; exits and entries keep whatever the caller passed in.
    stock = 0;
    TDM_Objet* dm = DM_Objet;
    // Connects when needed and, unlike LoadCellar, stays connected.
    if (!dm || (!dm->connected() && !dm->ConnectDatabase()))
        return false;
    // The procedure writes the stock: in the caller's work, or committed on its own.
    TransactionGuard guard(*dm, TransactionGuard::JoinOrOwn);
    if (!guard.active())
        return false;
    const Result<StockFigures> figures = runStockProcedure(*dm, wineKey);
    if (!figures) {
        // Marks the guard failed: its own transaction rolls back, or the caller's is marked
        // failed.
        guard.fail(figures.error());
        return false;
    }
    // If the commit fails, the result is false and stock stays 0.
    if (!guard.commit())
        return false;
    stock = figures.value().quantity;
    entries = figures.value().entered;
    exits = figures.value().takenOut;
    return true;
}

void TDM_Main::LoadVintageChart()
{
    // The file name is appended with no separator, so applicationFolder must end in one.
    vintage::loadVintageChartFile(globals().applicationFolder + QStringLiteral("vintage_code.csv"), MD_VintageCode);
}

int TDM_Main::VintageStars(int region, int colour, int year)
{
    // An unknown vintage counts as 0 stars.
    return ChartedStars(region, colour, year).value_or(0);
}

std::optional<int> TDM_Main::ChartedStars(int region, int colour, int year)
{
    // Years up to 1983 are unknown without reading the file; for example, 1983 gives empty.
    if (year <= 1983)
        return std::nullopt;
    // The chart is loaded and closed on every call, so MD_VintageCode is closed between lookups.
    LoadVintageChart();
    const std::optional<int> stars = chartStars(region, colour, year);
    MD_VintageCode.close();
    return stars;
}

std::optional<int> TDM_Main::chartStars(int region, int colour, int year)
{
    // The chart knows a vintage when it has a row for the region (and colour)
    // and a column for the year; otherwise the stars are unknown, not 0.
    const QString y = QString::number(year);
    // For example, year 2005 needs a column named "2005_garde"; without it the vintage is unknown.
    if (!MD_VintageCode.isActive() || !MD_VintageCode.hasField(y + QStringLiteral("_garde")))
        return std::nullopt;
    const bool found =
        colour < 1 ? MD_VintageCode.locate({QStringLiteral("hg_code_region")}, {region})
                   : MD_VintageCode.locate({QStringLiteral("hg_code_region"), QStringLiteral("hg_code_couleur")},
                                           {region, colour});
    if (!found)
        return std::nullopt;
    return vintage::chartStars(MD_VintageCode, region, colour, year);
}

} // namespace cave::maindata
