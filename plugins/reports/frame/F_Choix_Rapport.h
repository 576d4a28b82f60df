// The base of a report's options dialog: the library's controls above an
// OK and a Cancel button (texts from "CommonMessages"). A subclass refuses
// OK by answering false from acceptOptions().
#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

namespace cave::reports {

class TF_Choix_Rapport : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Choix_Rapport(QWidget* parent = nullptr);
    ~TF_Choix_Rapport() override;

    // Where a subclass puts its controls.
    QVBoxLayout* body() const { return m_body; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    void accept() override;

  protected:
    // Checks before closing with OK (a refusal shows its own message).
    virtual bool acceptOptions() { return true; }

  private:
    QVBoxLayout* m_body;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace cave::reports
