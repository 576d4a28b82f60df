// Text measurement in millimetres, independent of the screen: fonts are
// measured on a 1200 dpi image without hinting, so the same text breaks the
// same way on screen, printer and PDF.
#pragma once

#include "ReportExport.h"
#include "TqlComponents.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace cave::report {

// The Qt font of a report font (point size as given).
CAVE_REPORT_EXPORT QFont toQFont(const ReportFont& font);

class CAVE_REPORT_EXPORT TextMetrics {
  public:
    TextMetrics();
    ~TextMetrics();

    double lineHeight(const ReportFont& font);
    double ascent(const ReportFont& font);
    double width(const ReportFont& font, const QString& text);
    // Whether `text` fits `widthMm` on one line; a text whose characters'
    // own advances leave room to spare is answered without laying it out.
    bool fits(const ReportFont& font, const QString& text, double widthMm);
    // Lines of `text` broken at '\n' and between words to fit `widthMm`
    // (a word longer than the width is broken between characters, and
    // `brokeWord` is then set).
    QStringList wrap(const ReportFont& font, const QString& text, double widthMm, bool* brokeWord = nullptr);
    // `line` cut at a character boundary and ended with "…" so that it fits
    // `widthMm`; unchanged when it fits and `always` is off; empty when not
    // even the ellipsis fits.
    QString elide(const ReportFont& font, const QString& line, double widthMm, bool always = false);

  private:
    struct Entry {
        ReportFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        std::vector<double> advances; // px per character below kAdvanceRange, < 0 until measured
    };
    Entry& entry(const ReportFont& font);
    const QFontMetricsF& metrics(const ReportFont& font) { return *entry(font).metrics; }
    bool fitsPx(Entry& e, const QString& text, double widthPx);
    // Measured by the shaper, a long text by its heads (see kHead).
    bool measuredFits(Entry& e, const QString& text, double widthPx);
    // The length of a head of `text` wider than `widthPx` with room to spare, or the whole
    // length when no head is.
    qsizetype overflowingHead(Entry& e, QStringView text, double widthPx);
    void wrapParagraph(Entry& e, const QString& paragraph, double widthPx, QStringList& out, bool& brokeWord);

    QImage m_device;
    std::vector<Entry> m_cache;
    int m_last = -1;
};

} // namespace cave::report

class QTextDocument;

namespace cave::report {

// A rich text laid out in points (1 unit = 1/72 inch) at a width in mm; the
// layout and the painter use the same one so that heights agree.
CAVE_REPORT_EXPORT std::unique_ptr<QTextDocument> makeRichTextDocument(const QString& html, const ReportFont& font,
                                                                       double widthMm);

} // namespace cave::report
