// The origins window: countries, their regions and the regions'
// appellations side by side, each list with add, edit and delete, and in
// pick mode the answer "p=<country>;r=<region>;a=<appellation>".
#pragma once

#include "DM_Origins.h"
#include "MEM_FS_FicheModele.h"

class QListWidget;
class QPushButton;

namespace cave::origins {

class TF_Origins : public forms::TMEM_FS_FicheModele {
    Q_OBJECT
  public:
    explicit TF_Origins(TDM_Origins& data, QWidget* parent = nullptr);

    bool FormCreate() override;
    void setPickMode(bool on) { m_pickMode = on; }
    // Keys given by the caller, as text; empty when not given.
    void setPresets(const QString& country, const QString& region, const QString& appellation);
    QString answer() const { return m_answer; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Column {
        Level level;
        QListWidget* list = nullptr;
        QPushButton* add = nullptr;
        QPushButton* edit = nullptr;
        QPushButton* remove = nullptr;
    };

    QWidget* buildColumn(Column& column, const char* name);
    Column& column(Level level) { return m_columns[int(level)]; }
    QVariant selectedKey(Level level) const;
    void fill(Level level, int selectKey);
    void LoadCountryList(int selectKey = -1);
    void LoadRegionList(int selectKey = -1);
    void LoadAppellationList(int selectKey = -1);
    void load(Level level, int selectKey);
    void updateButtons();
    bool applyPreset(Level level, const QString& key);
    void addItem(Level level);
    void editItem(Level level);
    void deleteItem(Level level);
    void A_SelectExecute();

    TDM_Origins& m_data;
    Column m_columns[3];
    QPushButton* BtnSelect = nullptr;
    QAction* A_Select = nullptr;
    bool m_pickMode = false;
    bool m_shown = false;
    QString m_presets[3];
    QString m_answer;
};

} // namespace cave::origins
