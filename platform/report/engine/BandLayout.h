// The layout of a band's items for one print: events of the items, their
// texts and pictures, and the stretching of memos with the items below them
// moved down (internal to the engine).
#pragma once

#include "PageModel.h"
#include "TextMetrics.h"
#include "TqlReport.h"

#include <functional>

namespace cave::format {
struct FormatSettings;
}

namespace cave::report {

// An element of a laid-out band; a stretching memo's lines may split
// between pages.
struct LaidElement {
    PageElement element; // rect relative to the band's top left
    bool splittable = false;
};

struct LaidBlock {
    std::vector<LaidElement> elements;
    double height = 0;
    bool splittable() const;
    // The part up to `cut` (mm from the top) and the rest, moved up to start
    // at 0; the rest is empty when everything fits.
    std::pair<LaidBlock, LaidBlock> split(double cut) const;
};

class BandLayout {
  public:
    using Fire = std::function<void(TqlComponent&, EventKind, QString*)>;

    BandLayout(TqlReport& report, TextMetrics& metrics, const format::FormatSettings& formats, Fire fire);

    // Lays out items (sub-reports left out) in a block `height` high; their
    // tops are taken relative to `origin`.
    LaidBlock layout(const std::vector<TqlPrintable*>& items, const QString& bandName, double origin, double height);

    // The texts of the page-count variables carry this character where the
    // count goes until the last page is known.
    static QChar pageCountMark() { return PageList::pageCountMark(); }

  private:
    struct LaidItem {
        double top = 0;                    // designed, mm
        double height = 0;                 // designed, mm
        double grown = 0;                  // actual height - designed height
        std::vector<LaidElement> elements; // y relative to the item's top
    };

    bool evaluate(TqlPrintable& item, double originX, LaidItem& out);
    void layoutText(TqlCustomText& item, double x, LaidItem& out);
    void layoutRichText(TqlRichText& item, double x, LaidItem& out);
    void layoutImage(TqlImage& item, double x, LaidItem& out);
    void layoutShape(TqlShape& item, double x, LaidItem& out);
    void layoutLine(TqlLine& item, double x, LaidItem& out);
    void layoutRegion(TqlRegion& region, double x, LaidItem& out);
    void layoutBarCode(TqlBarCode& item, double x, LaidItem& out);
    void layoutCheckBox(TqlCheckBox& item, double x, LaidItem& out);
    std::vector<LaidElement> place(std::vector<LaidItem>& items, double& height);

    QString textOf(TqlCustomText& item);
    QString systemVariableText(const TqlSystemVariable& item);
    QVariant fieldValue(const TqlPrintable& item) const;
    PageElement baseElement(const TqlPrintable& item, ElementKind kind, double x) const;
    double mm(double units) const { return m_report.toMm(units); }

    TqlReport& m_report;
    TextMetrics& m_metrics;
    const format::FormatSettings& m_formats;
    Fire m_fire;
    QString m_band;
};

} // namespace cave::report
