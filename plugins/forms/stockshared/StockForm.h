// The exit and purchase forms on the sheet-form template: the title, the
// fields at the left and the wine's description at the right; in the
// command band "BtnOK" (save picture; Ctrl+Enter and Alt+O, never Enter,
// which a scanner types) and "BtnCancel", the template's close command in
// the look of the cancel command (Esc, closes with the cancel result; after
// the user typed or picked something, Esc and the title bar's close ask
// first).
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

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QAction* A_OK = nullptr;

  private:
    // Notes every change the user makes once the form is shown.
    void watchForChanges();
    // Whether the form may close: nothing changed, or the user drops it.
    bool mayDropChanges();

    bool m_watching = false;
    bool m_changed = false;
};

} // namespace cave::stock
