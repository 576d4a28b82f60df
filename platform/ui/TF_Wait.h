// The please-wait window shown during long operations: borderless, 496 x
// 120, centred on the screen or on a given window, a bold centred text and
// a progress bar (busy, or counting from a range); for work that can stop
// safely, a Cancel button below (Esc presses it). The caller passes the
// texts already translated.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cave::ui {

class TF_Wait : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kWidth = 496;
    static constexpr int kHeight = 120;

    explicit TF_Wait(const QString& text, QWidget* centreOn = nullptr);

    QLabel* lbl_PleaseWait() const { return m_label; }
    QProgressBar* progressBar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Adds the Cancel button (once); pressing it emits cancelPressed.
    void addCancel(const QString& text);

    void setText(const QString& text);
    void setBusy();
    void setRange(int minimum, int maximum);
    void setPosition(int position);
    void step();

    // Shows the window centred and lets it paint before the work starts.
    void showCentred();

  signals:
    void cancelPressed();

  protected:
    // Esc cancels where Cancel is offered; the window never closes by itself.
    void reject() override;

  private:
    QWidget* m_centreOn;
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel = nullptr;
};

} // namespace cave::ui
