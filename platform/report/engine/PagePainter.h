// Paints a page of the page model onto any QPainter: the preview's images,
// the printer and the PDF writer. Text is drawn as text (selectable in PDF).
#pragma once

#include "PageModel.h"
#include "ReportExport.h"

#include <QFontMetricsF>
#include <QPointF>

#include <memory>

class QPainter;

namespace cave::report {

class CAVE_REPORT_EXPORT PagePainter {
  public:
    // `dotsPerMm`: device pixels per millimetre; the painter's device must
    // have the matching resolution so that point sizes come out right.
    PagePainter(QPainter& painter, double dotsPerMm, QPointF originPx = QPointF());

    void paint(const Page& page);
    void paintElement(const PageElement& e);

  private:
    QRectF toPx(const QRectF& mm) const;
    double ptToPx(double points) const { return points * m_dotsPerMm * 25.4 / 72.0; }
    void setFont(const ReportFont& font);
    void setTextColour(const QColor& colour);
    void drawText(const PageElement& e);
    void drawRichText(const PageElement& e);
    void drawImage(const PageElement& e);
    void drawShape(const PageElement& e);
    void drawLine(const PageElement& e);
    void drawBarCode(const PageElement& e);
    void drawCheckBox(const PageElement& e);

    QPainter& m_painter;
    double m_dotsPerMm;
    QPointF m_origin;
    ReportFont m_font;
    bool m_fontSet = false;
    std::unique_ptr<QFontMetricsF> m_metrics; // of the painter's current font
    QColor m_textColour;
    bool m_penIsText = false;
};

} // namespace cave::report
