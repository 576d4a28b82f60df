// The preview window of a generated report: first/previous/next/last page
// (also Home, Page Up, Page Down, End), zoom and fit, Print (print dialog,
// then the printer through CUPS), Save as PDF and Close, with its texts in
// the report's language. Shown maximised and modal by TqlReport::Print for
// the device Screen; a page wider than the view opens at the view's width.
#pragma once

#include "ReportExport.h"
#include "TqlReport.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QScrollArea;

namespace cave::report {

class ReportWaitWindow;

class CAVE_REPORT_EXPORT ReportPreview : public QDialog {
    Q_OBJECT
  public:
    ReportPreview(TqlReport& report, const ReportDocument& document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; } // 0-based
    double zoom() const { return m_zoom; }     // 1.0 = 100 %
    void showPage(int page);
    void setZoom(double zoom);
    QAction* action(ReportText text) const;
    QString pageLabelText() const;

    void print();
    // Asks for a file name, then writes the PDF; false when cancelled or
    // failed. A long document shows the wait window, whose Cancel stops the
    // writing and keeps an older file whole.
    bool saveAsPdf();
    bool saveAsPdf(const QString& path);

    // A page rendered at a zoom (1.0: 96 pixels an inch).
    QImage renderPage(int page, double zoom) const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QAction* addTool(ReportText text, std::function<void()> run);
    void refresh();
    double fitZoom(bool wholePage) const;
    // The wait window of a PDF written or a print sent.
    std::unique_ptr<ReportWaitWindow> writingWindow() const;

    TqlReport& m_report;
    const ReportDocument& m_document;
    QLabel* m_pageView;
    QLabel* m_pageLabel;
    QScrollArea* m_scroll;
    QList<QPair<ReportText, QAction*>> m_actions;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_shown = false;
    bool m_fitWidth = false; // the zoom follows the view's width
};

} // namespace cave::report
