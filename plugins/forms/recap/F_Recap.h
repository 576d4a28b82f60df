// The cellar summary window: sums and places, the wines to drink and the
// oldest wines, and the charts by tab (per month over a period, or bottles
// by type, appellation or vintage); printable with its chart.
#pragma once

#include "DM_Recap.h"
#include "MEM_FS_FicheModele.h"

#include <functional>
#include <vector>

class QCheckBox;
class QChartView;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabBar;
class QTableView;

namespace cave::ui {
class DateEdit;
}

namespace cave::recap {

class TF_Recap : public forms::TMEM_FS_FicheModele {
    Q_OBJECT
  public:
    explicit TF_Recap(TDM_Recap& data, QWidget* parent = nullptr);

    bool FormCreate() override;
    // Reads the sums, places and grids beside the window's thread (the
    // window keeps painting; the wait window shows once it lasts), then shows them.
    void DoSyntheses();
    // The value shown beside a summary label (by the label's name).
    QString shownValue(const QString& labelName) const;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void A_ImprimerExecute() override;

  private:
    QGroupBox* buildSummary();
    QGroupBox* buildGrid(const char* name, const char* titleKey, QTableView*& view, memdata::MemData& table);
    QGroupBox* buildStats();
    void setTexts();
    void loadPeriodSettings();
    void showValue(const char* label, const Result<QString>& value, bool currency);
    void PGGraphChange();
    void BtnApplyClick();
    void reorder(bool largestFirst);
    void loadGrids();
    void showGrids();
    template <typename Load> bool load(Load&& load);
    // Runs `read` beside the window's thread; the tables it fills tell their
    // views once it ended. The summary is greyed meanwhile.
    void readBeside(const std::function<void()>& read, std::vector<memdata::MemData*> tables);
    void setReading(bool reading);

    TDM_Recap& m_data;
    bool m_firstActivation = true;
    int m_reading = 0; // reads under way: the summary is greyed (disabled) meanwhile
    QDate m_periodStart;
    QDate m_periodEnd;
    int m_chartTab = -1; // the tab whose order m_byCount and m_largestFirst hold
    bool m_byCount = false;
    bool m_largestFirst = false;
    QList<QPair<QLabel*, QLabel*>> m_values;
    QTableView* m_toDrink = nullptr;
    QTableView* m_oldest = nullptr;
    QTabBar* PGGraph = nullptr;
    QChartView* DBChart1 = nullptr;
    QGroupBox* GB_Periode = nullptr;
    QGroupBox* GB_Options = nullptr;
    ui::DateEdit* DateDebut = nullptr;
    ui::DateEdit* DateFin = nullptr;
    QCheckBox* CB_AllDates = nullptr;
    QCheckBox* CB_DotNotDisplay = nullptr;
    QRadioButton* RB_Circle = nullptr;
    QRadioButton* RB_Histograms = nullptr;
};

} // namespace cave::recap
