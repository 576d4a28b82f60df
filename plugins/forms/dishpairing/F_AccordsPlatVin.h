// The dish-pairing list window: dishes by category and appellation, found
// by letter or by text; asks the caller to find the wines of a dish and
// the main window to print them; opens the dish edit window.
#pragma once

#include "BoundFilter.h"

#include <QDialog>

#include <functional>

namespace cave::memdata {
class MemDataModel;
}
namespace cave::ui {
class DataGrid;
}
namespace cave::forms {
class AlphabetBar;
}

namespace cave::dishpairing {

class TDM_AccordsPlatVin;

class TF_AccordsPlatVin : public QDialog {
    Q_OBJECT
  public:
    TF_AccordsPlatVin(TDM_AccordsPlatVin& data, QWidget* owner);
    ~TF_AccordsPlatVin() override;

    void FormCreate();
    QWidget* OwnerHandle = nullptr;

  protected:
    void customEvent(QEvent* event) override;
    void done(int result) override;

  private:
    void setTexts();
    void reload();
    void searchEdited(const QString& text);
    void A_SelectExecute();
    void openDish(int mode);
    QString layoutPath() const;

    TDM_AccordsPlatVin& m_data;
    forms::BoundFilter m_filter;
    ui::DataGrid* m_grid = nullptr;
    memdata::MemDataModel* m_model = nullptr;
    forms::AlphabetBar* m_letters = nullptr;
    QWidget* m_commandBar = nullptr;
};

} // namespace cave::dishpairing
