// The general-information tab: the wine's names, type, size and origin, its
// drinking window, peak, temperatures, stock, stars, producer and label
// picture, and the purchase entry panel shown while a new wine is entered.
#pragma once

#include "RecordSource.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace cave::ui::dataaware {
class LookupBinding;
class TextComboBinding;
} // namespace cave::ui::dataaware

namespace cave::winesheet {

class StarRating;
class TDM_Winesheet;

class GeneralTab : public QWidget {
    Q_OBJECT
  public:
    GeneralTab(TDM_Winesheet& data, ui::dataaware::RecordSource* wine, ui::dataaware::RecordSource* purchase,
               QWidget* parent = nullptr);

    QComboBox* wineryName = nullptr;
    QLineEdit* vintage = nullptr;
    ui::dataaware::TextComboBinding* wineryBinding = nullptr;
    ui::dataaware::LookupBinding* country = nullptr;
    ui::dataaware::LookupBinding* region = nullptr;
    ui::dataaware::LookupBinding* supplier = nullptr;
    QList<QToolButton*> clearButtons; // visible while editing
    QToolButton* clearProducer = nullptr;
    QToolButton* originPicker = nullptr;
    QToolButton* selectProducer = nullptr;
    QToolButton* selectSupplier = nullptr;
    QToolButton* clearSupplier = nullptr;
    QToolButton* labelButton = nullptr;
    QLabel* labelPicture = nullptr;
    StarRating* stars = nullptr;
    QFrame* entryPanel = nullptr;
    QLabel* entryTitle = nullptr;
    QWidget* winePanel = nullptr;

  private:
    QWidget* buildWinePanel(TDM_Winesheet& data, ui::dataaware::RecordSource* wine);
    QWidget* buildOrigin(TDM_Winesheet& data, ui::dataaware::RecordSource* wine);
    QWidget* buildYears(ui::dataaware::RecordSource* wine);
    QWidget* buildStock(ui::dataaware::RecordSource* wine);
    QFrame* buildEntryPanel(TDM_Winesheet& data, ui::dataaware::RecordSource* purchase);
    QToolButton* clearButton(QWidget* parent, const char* name, const QString& hint);
};

} // namespace cave::winesheet
