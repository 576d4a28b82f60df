/*
 * fitText tries the item's font through tryFont and, under Shrink, retries half a point smaller
 * until an attempt fits or the floor size is reached. Text that still overflows keeps only the
 * lines the box holds, each elided to its width.
 */
#include "TextFitter.h"

#include <algorithm>
#include <cmath>

namespace cave::report {

namespace {

constexpr double kEpsilon = 0.001;
constexpr double kShrinkStep = 0.5; // points

struct Attempt {
    QStringList lines;
    double lineHeight = 0;
    int maxLines = 1;
    bool fits = false;
};

Attempt tryFont(TextMetrics& metrics, const ReportFont& font, const QString& text, double width, double height,
                const TextFitRule& rule)
{
    Attempt a;
    a.lineHeight = metrics.lineHeight(font);
    bool brokeWord = false;
    if (rule.wraps)
        a.lines = metrics.wrap(font, text, width, &brokeWord);
    else
        a.lines = QStringList{singleLine(text)};
    // A box 10 mm high with 4 mm lines holds floor(2.5) = 2 lines, and always at least 1; a
    // growing box or an unwrapped line keeps all its lines.
    a.maxLines = rule.grows || !rule.wraps ? int(a.lines.size())
                                           : std::max(1, int(std::floor(height / a.lineHeight + kEpsilon)));
    const bool tallEnough = rule.grows || a.lineHeight <= height + kEpsilon;
    // Wrapped text counts as too wide only when a word had to be cut between characters.
    const bool wideEnough = rule.wraps ? !brokeWord : metrics.fits(font, a.lines.first(), width + kEpsilon);
    a.fits = int(a.lines.size()) <= a.maxLines && wideEnough && tallEnough;
    return a;
}

} // namespace

QString singleLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

FittedText fitText(TextMetrics& metrics, const ReportFont& font, const QString& text, double widthMm, double heightMm,
                   const TextFitRule& rule)
{
    FittedText out;
    out.font = font;
    if (text.isEmpty()) {
        // Empty text still takes one line of the font's height.
        out.lines = QStringList{QString()};
        out.lineHeight = metrics.lineHeight(font);
        return out;
    }
    Attempt a = tryFont(metrics, out.font, text, widthMm, heightMm, rule);
    if (rule.fit == TextFit::Shrink) {
        // A font already below minSize is never shrunk: size 10 with minSize 6 tries 9.5, 9, and
        // so on down to 6.
        const double floorSize = std::min(font.size, rule.minSize);
        while (!a.fits && out.font.size > floorSize + kEpsilon) {
            out.font.size = std::max(floorSize, out.font.size - kShrinkStep);
            a = tryFont(metrics, out.font, text, widthMm, heightMm, rule);
        }
    }
    out.lineHeight = a.lineHeight;
    out.lines = a.lines;
    if (a.fits)
        return out;
    // The last kept line is always elided, even when it fits, so the ellipsis shows that lines
    // were dropped.
    if (out.lines.size() > a.maxLines) {
        out.lines = out.lines.mid(0, a.maxLines);
        out.lines.last() = metrics.elide(out.font, out.lines.last(), widthMm, true);
    }
    for (QString& line : out.lines)
        line = metrics.elide(out.font, line, widthMm);
    return out;
}

} // namespace cave::report
