// The window a long print shows while it reads its tables and makes its
// pages: what is being done (rows read, page n of m), a bar, and Cancel. It
// appears only once the work has lasted `showAfterMs`; until then, and
// while it shows, the window system's events are handled every few
// hundredths of a second (while hidden, without the user's input; while
// shown, it is modal, so input reaches only it). Cancel, Esc or closing
// the window stops the print at the next step.
#pragma once

#include "ReportExport.h"
#include "ReportProgress.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cave::report {

struct WaitTexts {
    QString title;      // window caption
    QString pleaseWait; // first line
    QString reading;    // "%1 rows read"
    QString counting;   // "Counting the pages: %1"
    QString paging;     // "Page %1 of %2"
    QString page;       // "Page %1" (count not known)
    QString cancel;     // the button
};

class CAVE_REPORT_EXPORT ReportWaitWindow : public QWidget, public ReportProgress {
    Q_OBJECT
  public:
    static constexpr int kShowAfterMs = 800;

    explicit ReportWaitWindow(const WaitTexts& texts, int showAfterMs = kShowAfterMs, QWidget* parent = nullptr);
    ~ReportWaitWindow() override;

    void progress(Stage stage, int done, int total) override;
    void finished() override;

    bool cancelled() const { return m_cancelled; }
    QString progressText() const;
    QProgressBar* bar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void cancel();
    void appear();
    void showStep();

    WaitTexts m_texts;
    int m_showAfterMs;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = -1;
    bool m_cancelled = false;
    bool m_finished = false;
    Stage m_stage = Stage::Reading;
    int m_done = 0;
    int m_total = 0;
    QLabel* m_step;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

} // namespace cave::report
