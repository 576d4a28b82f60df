// The complementary-information tab: grape varieties and medals with their
// add and remove buttons, values, alcohol, own score, the four custom
// fields, remarks and the attached document.
#pragma once

#include "RecordSource.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace cave::winesheet {

class TDM_Winesheet;

class ComplementTab : public QWidget {
    Q_OBJECT
  public:
    ComplementTab(TDM_Winesheet& data, ui::dataaware::RecordSource* wine, QWidget* parent = nullptr);

    // Sets the four custom field captions.
    void setCustomCaptions(const QStringList& captions);

    QTableView* varieties = nullptr;
    QComboBox* grape = nullptr;
    QLineEdit* percent = nullptr;
    QToolButton* addVariety = nullptr;
    QToolButton* removeVariety = nullptr;
    QTableView* medals = nullptr;
    QComboBox* medal = nullptr;
    QLineEdit* medalYear = nullptr;
    QComboBox* contest = nullptr;
    QToolButton* addMedal = nullptr;
    QToolButton* removeMedal = nullptr;
    QList<QPushButton*> customCaptions;
    QPushButton* selectDocument = nullptr;
    QPushButton* viewDocument = nullptr;

  private:
    QWidget* buildVarieties(TDM_Winesheet& data);
    QWidget* buildMedals(TDM_Winesheet& data);
    QWidget* buildValues(ui::dataaware::RecordSource* wine);
    QWidget* buildCustom(ui::dataaware::RecordSource* wine);
    QWidget* buildDocument(ui::dataaware::RecordSource* wine);
};

// Fills a plain combo box with the rows of a list table (key as item data).
void fillListCombo(QComboBox* combo, memdata::MemData& list, const char* key, const char* display);

} // namespace cave::winesheet
