// The producers' list window: the grid with its alphabet bar and quick
// search, the commands to pick, create, open and print, the stored grid
// layout and window position.
#pragma once

#include "BoundFilter.h"

#include <QDialog>

#include <functional>

class QAction;

namespace cave::memdata {
class MemDataModel;
}
namespace cave::ui {
class DataGrid;
}

namespace cave::forms {
class AlphabetBar;
}

namespace cave::prod {

class TDM_Prod;

class TF_Prod : public QDialog {
    Q_OBJECT
  public:
    TF_Prod(TDM_Prod& data, bool pickMode, int presetKey, QWidget* parent = nullptr);
    ~TF_Prod() override;

    // Texts, layout, the first list; false when the settings cannot be read.
    bool FormCreate();
    // The key picked ("-1" for a row without key); empty when none was.
    QString chosenKey() const { return m_chosenKey; }
    QString chosenName() const { return m_chosenName; }

    ui::DataGrid* grid() const { return m_grid; }

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void buildWindow();
    void setTexts();
    void LoadProducerList(const forms::BoundFilter& filter);
    void letterClicked(const QString& letter);
    void searchEdited(const QString& text);
    void A_SelectExecute();
    void A_NouveauExecute();
    void A_OuvrirExecute();
    void A_PrintExecute();
    void openRecord(int mode, int key);
    QString layoutPath() const;

    TDM_Prod& m_data;
    bool m_pickMode;
    int m_presetKey;
    QString m_chosenKey;
    QString m_chosenName;
    ui::DataGrid* m_grid = nullptr;
    memdata::MemDataModel* m_model = nullptr;
    forms::AlphabetBar* m_letters = nullptr;
    QWidget* m_commandBar = nullptr;
    QAction* A_Select = nullptr;
};

} // namespace cave::prod
