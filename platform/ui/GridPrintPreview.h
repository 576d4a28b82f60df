// The print preview of a grid: the pages of a grid snapshot with a toolbar
// to print, set up the page, save as PDF, zoom, move between pages and
// close. Every text comes from the print system's texts.
#pragma once

#include "GridPagePainter.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace cave::ui {

class GridPrintPreview : public QDialog {
    Q_OBJECT
  public:
    GridPrintPreview(const GridExportData& data, const GridPrintSettings& settings, const PrintTexts& texts,
                     QWidget* parent = nullptr);
    ~GridPrintPreview() override;

    int pageCount() const;
    QAction* toolAction(const char* key) const; // by its text key, e.g. "sdxPrint"
    GridPagePainter& pagePainter() { return m_painter; }

    void print();
    void pageSetup();
    void exportPdf();

  private:
    QAction* addTool(const char* key, const char* hintKey, std::function<void()> run);
    void updatePageLabel();
    // A page that could not be painted: the user is told once the painting is over.
    void reportRenderFailure(const QString& error);

    PrintTexts m_texts;
    GridPagePainter m_painter;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview;
    QToolBar* m_tools;
    QLabel* m_pageLabel;
    bool m_renderFailurePending = false;
};

} // namespace cave::ui
