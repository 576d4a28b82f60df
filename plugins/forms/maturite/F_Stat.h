// The maturity window: a year and a type of drink, the bottles of each
// maturity class as bars; clicking a bar asks the owner window to filter
// its grid on that class and year.
#pragma once

#include "MEM_FS_FicheModele.h"
#include "MaturityClassifier.h"

class QComboBox;
class QSlider;

class QChartView;
class QStackedBarSeries;

namespace cave::maturite {

class TF_Stat : public forms::TMEM_FS_FicheModele {
    Q_OBJECT
  public:
    explicit TF_Stat(TDM_Objet& dm, QWidget* parent = nullptr);
    ~TF_Stat() override;

    bool FormCreate() override;

  private:
    void ClassifyWines();
    void loadDrinkTypes();
    void showCounts(const ClassCounts& counts);
    void barClicked(int index);

    TDM_Objet& m_dm;
    int m_year = 0;
    QString m_labels[kClassCount];
    QComboBox* CB_Annee;
    QComboBox* DBL_Couleur;
    QChartView* DBChart1;
    QSlider* cxTrackBarTransparence;
};

} // namespace cave::maturite
