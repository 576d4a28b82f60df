// The options of the cellar plan: the places to print, the order of the
// positions and whether empty wines are left out.
#pragma once

#include "F_Choix_Rapport.h"

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace cave::reports {

class TDM_Report;

class CellarMapOptions : public TF_Choix_Rapport {
  public:
    // The places are read through `dm` ("SELECT * FROM emplacement"), all ticked.
    CellarMapOptions(TDM_Report& dm, QWidget* parent = nullptr);

    // "COL_CODE_EMPLACEMENT = k" of each ticked place joined by " OR ".
    QString placeCondition() const;
    // "sv_repaire_x, sv_repaire_y" or "sv_repaire_y, sv_repaire_x".
    QString positionOrder() const;
    bool hideEmptyWines() const;

  protected:
    bool acceptOptions() override;

  private:
    QListWidget* m_places;
    QRadioButton* m_xFirst;
    QCheckBox* m_hideEmpty;
};

} // namespace cave::reports
