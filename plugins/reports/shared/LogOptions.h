// The options dialog of the purchase, pre-order and exit logs: a date range
// (or all dates; an emptied date is no bound), a supplier (or all), the order
// of the lines (newest first unless another is ticked).
#pragma once

#include "F_Choix_Rapport.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace cave::ui {
class DateEdit;
}

namespace cave::reports {

class TDM_Report;

struct LogOptions {
    QDate start;      // null: no lower bound
    QDate end;        // null: no upper bound
    int supplier = 0; // ADR_IDX, 0 for all
    int order = 0;    // 1 newest first, 2 oldest first, 3 by origin, 0 none
};

class LogOptionsDialog : public TF_Choix_Rapport {
  public:
    // Dates and suppliers as asked; the suppliers are read through `dm`
    // (an empty list when they cannot be read).
    LogOptionsDialog(bool dates, TDM_Report* suppliersFrom, QWidget* parent = nullptr);

    LogOptions options() const;

  protected:
    bool acceptOptions() override;

  private:
    void loadSuppliers(TDM_Report& dm);

    QCheckBox* m_allDates = nullptr;
    ui::DateEdit* m_start = nullptr;
    ui::DateEdit* m_end = nullptr;
    QCheckBox* m_allSuppliers = nullptr;
    QComboBox* m_supplier = nullptr;
    QRadioButton* m_order[3] = {};
};

} // namespace cave::reports
