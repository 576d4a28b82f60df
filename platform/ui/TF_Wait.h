// The please-wait window shown during long operations: borderless, 496 x
// 120, centred on the screen or on a given window, a bold centred text and
// a progress bar (busy, or counting from a range). The caller passes the
// text already translated.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace cave::ui {

class TF_Wait : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kWidth = 496;
    static constexpr int kHeight = 120;

    explicit TF_Wait(const QString& text, QWidget* centreOn = nullptr);

    QLabel* lbl_PleaseWait() const { return m_label; }
    QProgressBar* progressBar() const { return m_bar; }

    void setText(const QString& text);
    void setBusy();
    void setRange(int minimum, int maximum);
    void setPosition(int position);
    void step();

    // Shows the window centred and lets it paint before the work starts.
    void showCentred();

  private:
    QWidget* m_centreOn;
    QLabel* m_label;
    QProgressBar* m_bar;
};

} // namespace cave::ui
