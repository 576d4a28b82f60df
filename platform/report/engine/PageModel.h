// The generated pages: what each page shows, in millimetres from the page's
// top left corner, independent of any device. The preview paints it, the
// printer and the PDF writer render it, tests compare its dumps.
#pragma once

#include "ReportExport.h"
#include "ReportTypes.h"
#include "TqlComponents.h"

#include <QImage>
#include <QJsonDocument>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace cave::report {

enum class ElementKind { Text = 0, RichText = 1, Image = 2, Shape = 3, Line = 4, BarCode = 5, CheckBox = 6 };
inline constexpr const char* kElementKindNames[] = {"text", "richText", "image",   "shape",
                                                    "line", "barCode",  "checkBox"};

struct CAVE_REPORT_EXPORT PageElement {
    ElementKind kind = ElementKind::Text;
    QString name; // the component that printed it
    QString band; // the band's name, else its kind word
    QRectF rect;  // mm on the page

    // Text: lines as laid out (joined with '\n'), drawn from the top of the
    // box one line height apart; rich text: HTML drawn at the box's width.
    QString text;
    ReportFont font;
    TextAlignment alignment = TextAlignment::Left;
    double lineHeight = 0; // mm
    QColor background;     // invalid: none

    // Image.
    QImage image;
    QString imageSource;
    ImageSizing sizing = ImageSizing::Normal;

    // Shape, line, region frame, check box.
    ShapeType shape = ShapeType::Rectangle;
    LinePosition linePosition = LinePosition::Top;
    QColor brush;        // invalid: not filled
    QColor pen;          // invalid: no outline
    double penWidth = 0; // points
    bool checked = false;

    // Bar code: bar edges as fractions of the box's width (x, width) pairs,
    // and the bar height in mm (the text, when shown, goes below it).
    std::vector<std::pair<double, double>> bars;
    double barHeight = 0;
    bool showText = false;
};

struct CAVE_REPORT_EXPORT Page {
    int number = 1;
    std::vector<PageElement> elements;
};

struct CAVE_REPORT_EXPORT ReportDocument {
    QString reportName;
    QSizeF pageSize{210, 297}; // mm
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }

    // The whole model as JSON (format "corkhaven-page-model", version 1):
    // page size, then per page its elements with kind, name, band, box (mm,
    // two decimals) and what they show (text, font, picture source and pixel
    // size, bar code data and bar count, colours).
    QJsonDocument toJson() const;
    // One line per element, "p<page> <kind> <name> <x>,<y> <w>x<h> ...":
    // the form golden tests compare.
    QString toText() const;
    // The texts of every page in order (one string per text element).
    QStringList texts() const;
};

} // namespace cave::report
