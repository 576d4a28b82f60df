// Exits by wine number: each number typed or scanned (digits, then Enter)
// takes its bottles out at once; the form stays open for the next one.
#pragma once

#include "MEM_FS_FicheModele.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace cave {
class TDM_Objet;
}

namespace cave::ui {
class DateEdit;
}

namespace cave::barcodes {

struct ExitByNumberResult;

class TF_Barcodes : public forms::TMEM_FS_FicheModele {
    Q_OBJECT
  public:
    explicit TF_Barcodes(TDM_Objet& dm);

  private:
    void buildWidgets();
    void runExit();
    void showOutcome(int number, int quantity, const ExitByNumberResult& result);
    // The quantity typed (empty and 0 mean 1), or 0 after a refusal (shown).
    int quantityToTake();
    void readyForNextNumber();

    TDM_Objet& m_dm;
    QLineEdit* m_number;
    ui::DateEdit* m_date;
    QLineEdit* m_quantity;
    QCheckBox* m_removePlace;
    QLabel* m_lastExit; // the wine and bottles of the last exit written
};

} // namespace cave::barcodes
