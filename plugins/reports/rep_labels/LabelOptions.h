// The labels' options dialog: the label sheets of the chosen paper size, the
// last one printed on chosen when it opens (else the first). OK keeps the
// chosen sheet for the next time (settings.ini, [rep_labels] LastLabelSheet).
#pragma once

#include "F_Choix_Rapport.h"

class QListWidget;
class QRadioButton;

namespace cave::reports {

class LabelOptions : public TF_Choix_Rapport {
    Q_OBJECT
  public:
    LabelOptions(const QString& reportsFolder, QWidget* parent);
    // The file of the chosen sheet ("" when none is chosen).
    QString templateFile() const;

  protected:
    bool acceptOptions() override;

  private:
    void listSheets();
    void rememberSheet();

    QString m_folder;
    QString m_lastSheet;
    QListWidget* m_list;
    QRadioButton* m_a4;
    QRadioButton* m_letter;
};

} // namespace cave::reports
