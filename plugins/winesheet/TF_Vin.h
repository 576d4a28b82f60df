// The wine record sheet: a ribbon of actions over six tabs on one wine. It
// keeps the module state of one call (open mode, current wine key, whether
// anything was written), loads the wine, follows the wine row's state and
// answers the registered messages sent to it.
#pragma once

#include "ActionList.h"
#include "RecordSource.h"
#include "WineStock.h"

#include <QDialog>
#include <QEvent>
#include <QList>

#include <functional>

class QLineEdit;
class QTabWidget;

namespace cave::ui {
class Ribbon;
}

namespace cave::winesheet {

class ComplementTab;
class ExitsTab;
class GeneralTab;
class PairingsTab;
class PurchasesTab;
class ScoresTab;
class TDM_Winesheet;

// What one call of the plug-in keeps, and answers from.
struct WineRecordState {
    QWidget* owner = nullptr;  // the host's window: navigation messages go there
    int openMode = 0;          // 0 edit, 1 new wine, 2 consume
    int wineKey = 0;           // -1 while a new wine is entered
    bool saved = false;        // something was written
    QList<int> writtenKeys;    // every wine written during the call, in order
    bool keylessWrite = false; // something written for no wine key

    void noteWritten(int key)
    {
        saved = true;
        if (key <= 0)
            keylessWrite = true;
        else if (!writtenKeys.contains(key))
            writtenKeys << key;
    }
    // A wine written during the call and deleted again: it is not answered.
    void noteTakenBack(int key)
    {
        writtenKeys.removeAll(key);
        if (wineKey == key)
            wineKey = -1;
        saved = keylessWrite || !writtenKeys.isEmpty();
    }
    // The key the host relocates after reloading its grid (0: nothing to
    // reload): the wine shown last, else the last wine written, so that a
    // call ending on a cancelled new wine still has the grid show its work.
    int answerKey() const
    {
        if (!saved)
            return 0;
        if (wineKey > 0)
            return wineKey;
        return writtenKeys.isEmpty() ? 0 : writtenKeys.last();
    }
};

// The knowledge-base search and upload, built apart; empty hooks do nothing.
struct KnowledgeBaseHooks {
    std::function<void()> searchNewWine;
    std::function<void()> publishWine; // the "Publish" command: asks first
    std::function<void()> sendWine;    // after a save: no question
};

// Targets of the focus request, by number (never a pointer).
enum class FocusTarget { WineryName = 1, Vintage = 2, Parking = 3 };

class TF_Vin : public QDialog {
    Q_OBJECT
  public:
    TF_Vin(TDM_Winesheet& data, WineRecordState& state, QWidget* parent = nullptr);
    ~TF_Vin() override;

    // Makes `key` current and shows it (GotoRecord, the open-record message).
    void gotoRecord(int key);
    // Loads the current wine into the sheet.
    void LoadWineData();

    ui::ActionList& actions() { return m_actions; }
    WineRecordState& state() { return m_state; }
    TDM_Winesheet& data() { return m_data; }
    KnowledgeBaseHooks knowledgeBase;

    // The event type of the focus request ("MYMessageSetFocus"); wParam is a FocusTarget.
    static QEvent::Type focusRequestType();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    // Building (TF_Vin.cpp).
    void buildRibbon();
    void buildTabs();
    void wireActions();
    void wireEditors();
    void firstActivation();
    void reloadShowingTab();
    void onTabChanged(int index);
    bool tabChangeAllowed();
    void onWineState();
    void RefreshEntryPanel();
    void showLabelPicture();
    void parkFocus();
    void requestFocus(FocusTarget target);
    void loadCustomCaptions();
    bool hasPendingEdits() const;
    // A number field showing a text it refused, or null.
    QLineEdit* refusedNumberField() const;
    // Drops the wine's edits and a first purchase not yet saved, and takes
    // back what an import wrote for a new wine. True when a new wine was
    // dropped leaving nothing of it in the database.
    bool dropPendingEdits();

  public:
    // Record actions (TF_VinActions.cpp).
    void A_Nouveau();
    void A_Modifier();
    bool A_Valider();
    void A_Annuler();
    void A_Supprimer();
    void A_Dupliquer();
    void recalculateStock();
    // Shows the stock stored with the wine.
    void showStock(const StockFigures& figures);
    // Shows a change written, or tells why nothing was; true when written.
    bool stockChanged(const StockChange& change);
    void A_Supprimer_Achat();
    void A_Supprimer_Sortie();
    void addVariety();
    void removeVariety();
    void addMedal();
    void removeMedal();
    void chooseCountry(const QVariant& key);
    void chooseRegion(const QVariant& key);
    void clearCodes(const QStringList& fields);
    void setStars(const QVariant& stars);
    void navigate(int message);

    // Launches of other plug-ins and reports (TF_VinLaunches.cpp).
    void A_Consommer(int exitKey = 0);
    void A_Nouveau_Achat(int purchaseKey = 0);
    void A_Gerer_Stock();
    void A_Select_Prod();
    void A_Producteurs();
    void A_Fournisseurs();
    void selectSupplier();
    void pickOrigin();
    void openList(const QString& library);
    void printReport(const QString& library, bool withWhere, const QString& freeText = QString());
    void chooseLabelPicture();
    void chooseDocument();
    void viewDocument();
    void editCustomCaptions();
    void A_Help();

  private:
    bool startEditing();
    int currentKeyOf(const char* table, const char* field) const;

    TDM_Winesheet& m_data;
    WineRecordState& m_state;
    ui::ActionList m_actions;
    ui::dataaware::RecordSource m_wineSource;
    ui::dataaware::RecordSource m_purchaseSource;
    ui::Ribbon* m_ribbon = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_parking = nullptr;
    GeneralTab* m_general = nullptr;
    PurchasesTab* m_purchases = nullptr;
    ExitsTab* m_exits = nullptr;
    ComplementTab* m_complement = nullptr;
    ScoresTab* m_scores = nullptr;
    PairingsTab* m_pairings = nullptr;
    QWidget* m_hint = nullptr;
    bool m_firstActivation = true;
    int m_currentTab = 0;
    bool m_automaticStars = false;
};

} // namespace cave::winesheet
