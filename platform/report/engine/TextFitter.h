// Fits a text item's text into its box by the item's rule (elide, wrap or
// shrink; ReportTypes.h): the lines and font that are drawn, so that no
// character lies outside the box and none is hidden inside it (internal to
// the engine).
#pragma once

#include "TextMetrics.h"

namespace cave::report {

struct TextFitRule {
    TextFit fit = TextFit::Elide;
    bool wraps = false; // lines break between words (wrap, memos, word wrap on)
    bool grows = false; // the box grows to every line (stretching memo)
    double minSize = 6; // points, for Shrink
};

struct FittedText {
    ReportFont font;   // the item's font, smaller when shrunk
    QStringList lines; // as drawn
    double lineHeight = 0;
};

// The text on one line: its line breaks turned into blanks.
QString singleLine(QString text);

FittedText fitText(TextMetrics& metrics, const ReportFont& font, const QString& text, double widthMm, double heightMm,
                   const TextFitRule& rule);

} // namespace cave::report
