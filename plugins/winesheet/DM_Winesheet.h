// The wine record's data: the in-memory tables of one wine and its children,
// the reference lists, the rules that run when the wine row is posted, and
// the stored procedures for deleting and for the stock.
#pragma once

#include "MemData.h"
#include "WineSaver.h"
#include "WineStock.h"

#include <QObject>

#include <functional>
#include <optional>

namespace cave {
class TDM_Objet;
}

namespace cave::winesheet {

using memdata::MemData;

// True while `table` holds an edit or an insert not yet posted.
bool isEditing(const MemData& table);

class TDM_Winesheet : public QObject {
    Q_OBJECT
  public:
    explicit TDM_Winesheet(TDM_Objet& dm, QObject* parent = nullptr);

    TDM_Objet& dm() { return m_dm; }

    MemData MD_F_Vin;
    MemData MD_F_Entrees;
    MemData MD_F_Sorties;
    MemData MD_Vins_Amis;
    MemData MD_F_Cepages;
    MemData MD_F_Vins_Medailles;
    MemData MD_Vins_Notes;
    MemData MD_L_Notes;
    MemData MD_EditNotes;
    MemData MD_Accords;
    MemData MD_F_L_Pays;
    MemData MD_F_L_Classements;
    MemData MD_F_L_Type_Alcool;
    MemData MD_F_L_Formats;
    MemData MD_F_L_Medailles;
    MemData MD_F_L_Concours;
    MemData MD_F_L_Cepages;
    MemData MD_F_L_Regions;
    MemData MD_F_L_Appellations;
    MemData MD_F_Fournisseurs;
    MemData MD_IncSearch;

    // The wine key of the wine row (0 when none).
    int wineKey() const;
    bool wineEditing() const;

    // Loading; each raises DataError when the database fails.
    void LoadWine(int key);
    void LoadPurchases(int key);
    void LoadExits(int key);
    void LoadVarieties(int key);
    void LoadMedals(int key);
    void LoadPairings(int appellation);
    void LoadReferenceLists();
    void LoadSuppliers();
    void LoadRegions(int country);
    void LoadRegionAppellations(int region);
    void LoadWineryNames();
    // One row per offered score scale with the wine's scores copied in.
    void BuildScores(int key);
    // The width of a picture score: 20 per picture of the longest picture
    // scale, 100 when there is none.
    int ScorePictureWidth();

    // Stored procedures, each in the caller's open transaction or in one of its own.
    bool DeleteWine();
    // An exit or a purchase deleted with the wine's stock recalculated, in
    // one transaction; refused when fewer bottles would be bought than drunk.
    StockChange DeleteExit(int exitKey);
    StockChange DeletePurchase(int purchaseKey);
    std::optional<StockFigures> CalculateStock(int key);
    // Average purchase price (0 when none; -1 when the query failed).
    double AverageValue(int key);
    // Stars 0..5 of the vintage chart of the program folder.
    int ChartStars(int region, int type, int vintage) const;
    // A new vintage of the wine shown: a wine row and a first purchase being inserted.
    bool DuplicateWine();
    // The purchase row a new wine starts with: one bottle, today.
    void AppendFirstPurchase();

    // Called before the wine row is posted: the checks, the key, the stars,
    // the values, then the wine and its children written in one transaction.
    // False (after telling the user) leaves the row being edited.
    bool prepareAndSaveWine();
    // Writes a pending purchase row of a wine at rest (mode 1 after an import).
    bool savePendingPurchase();
    // Posts the wine row and writes it without the first purchase waiting
    // beside it: that purchase is written only when the user saves.
    bool postWineAlone();

    // What knowledge-base imports wrote for the new wine being entered: the
    // wine (0 when none was written) and the producers they created.
    struct ImportWrites {
        int wine = 0;
        QList<int> producers;
        bool isEmpty() const { return wine <= 0 && producers.isEmpty(); }
    };
    const ImportWrites& importWrites() const { return m_imported; }
    void noteImportedWine(int key) { m_imported.wine = key; }
    void noteImportedProducer(int key) { m_imported.producers << key; }
    void forgetImportWrites() { m_imported = {}; }
    // Takes back what the imports wrote, in one transaction: the wine with
    // every row of it, and each producer they created that no wine names.
    // False (the engine's message shown) leaves everything as it was.
    bool TakeBackImport();

    bool automaticStars = false;
    // Set when a field sent to the knowledge base changed or varieties were rewritten.
    bool webChanged() const { return m_webChanged; }
    // Runs whenever something was written to the database.
    std::function<void()> onWritten;
    // Test seam: runs after each statement of a wine save.
    WineSaver::StepHook saveStepHook;

  private:
    void attachRules();
    void loadChild(MemData& table, const QString& source, const QString& where, const QString& order,
                   const QVariantList& values = {});
    bool checkWinery();
    bool checkSeparators();
    bool assignWineKey();
    void applyAutomaticStars();
    void applyValues();
    void postPendingChildren();
    void noteWebChanges();
    void written();
    // The wine of a purchase or exit row (the wine shown when none).
    int wineOfRow(const QString& sql, int key);

    TDM_Objet& m_dm;
    bool m_webChanged = false;
    bool m_wineAlone = false;
    bool m_varietiesChanged = false;
    bool m_medalsChanged = false;
    ImportWrites m_imported;
};

} // namespace cave::winesheet
