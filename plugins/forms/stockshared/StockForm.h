// The exit and purchase forms on the sheet-form template: the title, the
// fields at the left and the wine's description at the right; in the
// command band "BtnOK" (save picture) and "BtnCancel", the template's close
// command in the look of the cancel command (Esc, closes with the cancel
// result).
#pragma once

#include "MEM_FS_FicheModele.h"

class QLayout;

namespace cave::stock {

class StockForm : public forms::TMEM_FS_FicheModele {
    Q_OBJECT
  public:
    // The template's start-up, then the cancel look of the close command.
    bool FormCreate() override;

  protected:
    explicit StockForm(const QString& formName);

    // Lays the form out; OK runs BtnOKClick.
    void arrange(QLayout* fields, QWidget* description);
    virtual void BtnOKClick() = 0;

    QAction* A_OK = nullptr;
};

} // namespace cave::stock
