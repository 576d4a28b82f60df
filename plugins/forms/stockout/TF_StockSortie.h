// The exit form: one exit of bottles of one wine, new or stored, with the
// friends who shared it. OK checks, writes, has the stock recalculated and,
// for a new exit, takes the bottle out of its cellar place.
#pragma once

#include "ExitRecord.h"
#include "ExitStore.h"
#include "StockForm.h"

class QLineEdit;

namespace cave::ui {
class DateEdit;
}

namespace cave::stock {
class WineDescriptionBox;
} // namespace cave::stock

namespace cave::stockout {

class FriendsGroup;

struct StockOutRequest {
    int wineKey = 0;
    int exitKey = 0; // 0: a new exit
    bool callerHandlesPlace = false;
    QWidget* ownerWindow = nullptr; // handed to the cellar-places plug-in
};

class TF_StockSortie : public stock::StockForm {
    Q_OBJECT
  public:
    TF_StockSortie(TDM_Objet& dm, const StockOutRequest& request);

    bool saved() const { return m_saved; }

  private:
    void buildWidgets();
    void load();
    // The message key of the first failed check, or empty.
    void BtnOKClick() override;

    TDM_Objet& m_dm;
    StockOutRequest m_request;
    ExitStore m_store;
    ExitRecord m_exit;
    QString m_wineName;
    int m_stock = 0;
    bool m_saved = false;
    ui::DateEdit* m_date;
    QLineEdit* m_quantity;
    QLineEdit* m_comment;
    FriendsGroup* m_friends;
    stock::WineDescriptionBox* m_description;
};

} // namespace cave::stockout
