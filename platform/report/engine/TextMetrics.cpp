#include "TextMetrics.h"

#include <QTextBoundaryFinder>

namespace cave::report {

namespace {

constexpr double kDpi = 1200.0;
constexpr double kPxToMm = 25.4 / kDpi;
constexpr char16_t kAdvanceRange = 0x250; // Latin letters: their advances are kept
constexpr double kSureFit = 0.97;
// A text longer than this is measured by its heads, each twice the last, until one is wider
// than the box with room to spare: the work follows what a line can show, not the text.
constexpr qsizetype kHead = 256;

} // namespace

QFont toQFont(const ReportFont& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.size > 0 ? f.size : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

TextMetrics::TextMetrics() : m_device(1, 1, QImage::Format_ARGB32)
{
    const int dpm = int(kDpi / 0.0254 + 0.5);
    m_device.setDotsPerMeterX(dpm);
    m_device.setDotsPerMeterY(dpm);
}

TextMetrics::~TextMetrics() = default;

TextMetrics::Entry& TextMetrics::entry(const ReportFont& font)
{
    if (m_last >= 0 && m_cache[m_last].font == font)
        return m_cache[m_last];
    for (int i = 0; i < int(m_cache.size()); ++i) {
        if (m_cache[i].font == font) {
            m_last = i;
            return m_cache[i];
        }
    }
    m_cache.push_back(
        {font, std::make_unique<QFontMetricsF>(toQFont(font), &m_device), std::vector<double>(kAdvanceRange, -1.0)});
    m_last = int(m_cache.size()) - 1;
    return m_cache.back();
}

qsizetype TextMetrics::overflowingHead(Entry& e, QStringView text, double widthPx)
{
    for (qsizetype n = kHead; n < text.size(); n *= 2) {
        if (text[n - 1].isHighSurrogate())
            ++n;
        if (e.metrics->horizontalAdvance(text.left(n).toString()) > widthPx / kSureFit)
            return n;
    }
    return text.size();
}

bool TextMetrics::measuredFits(Entry& e, const QString& text, double widthPx)
{
    if (text.size() > kHead && overflowingHead(e, text, widthPx) < text.size())
        return false;
    return e.metrics->horizontalAdvance(text) <= widthPx;
}

// Shaping may join letters (ligatures) and narrow or widen a line a little:
// only a sum of advances with this much room to spare answers alone.
bool TextMetrics::fitsPx(Entry& e, const QString& text, double widthPx)
{
    const bool longText = text.size() > kHead;
    double sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= kAdvanceRange)
            return measuredFits(e, text, widthPx);
        double& advance = e.advances[u];
        if (advance < 0)
            advance = e.metrics->horizontalAdvance(c);
        sum += advance;
        if (longText && sum > widthPx / kSureFit)
            return false;
    }
    if (sum <= widthPx * kSureFit)
        return true;
    return e.metrics->horizontalAdvance(text) <= widthPx;
}

bool TextMetrics::fits(const ReportFont& font, const QString& text, double widthMm)
{
    return fitsPx(entry(font), text, widthMm / kPxToMm);
}

double TextMetrics::lineHeight(const ReportFont& font)
{
    return metrics(font).lineSpacing() * kPxToMm;
}

double TextMetrics::ascent(const ReportFont& font)
{
    return metrics(font).ascent() * kPxToMm;
}

double TextMetrics::width(const ReportFont& font, const QString& text)
{
    const QFontMetricsF& m = metrics(font);
    if (text.size() <= 4 * kHead)
        return m.horizontalAdvance(text) * kPxToMm;
    // A long text piece by piece (cut after a blank where one is near): each layout is short.
    double px = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = std::min(text.size(), at + 4 * kHead);
        if (end < text.size()) {
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), end - 1);
            if (blank > at)
                end = blank + 1;
            else if (text[end - 1].isHighSurrogate())
                ++end;
        }
        px += m.horizontalAdvance(text.mid(at, end - at));
        at = end;
    }
    return px * kPxToMm;
}

QStringList TextMetrics::wrap(const ReportFont& font, const QString& text, double widthMm, bool* brokeWord)
{
    bool broke = false;
    Entry& e = entry(font);
    const double widthPx = widthMm / kPxToMm;
    QStringList out;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n')))
        wrapParagraph(e, paragraph, widthPx, out, broke);
    if (brokeWord)
        *brokeWord = broke;
    return out;
}

void TextMetrics::wrapParagraph(Entry& e, const QString& paragraph, double widthPx, QStringList& out, bool& brokeWord)
{
    const QFontMetricsF& m = *e.metrics;
    if (paragraph.isEmpty() || fitsPx(e, paragraph, widthPx)) {
        out << paragraph;
        return;
    }
    QString line;
    const QStringList words = paragraph.split(QLatin1Char(' '));
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (measuredFits(e, candidate, widthPx)) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            out << line;
        line.clear();
        // A word wider than the box: cut it between characters. Only a head of the rest that
        // overflows the box is measured, so a word of any length takes the time of its pieces.
        qsizetype from = 0;
        while (from < word.size()) {
            const QStringView rest = QStringView(word).mid(from);
            const QString head = rest.left(overflowingHead(e, rest, widthPx)).toString();
            if (head.size() == rest.size() && measuredFits(e, head, widthPx))
                break;
            brokeWord = true;
            // The longest piece that fits, one character at least.
            qsizetype low = 1;
            qsizetype high = head.size();
            while (high - low > 1) {
                const qsizetype mid = (low + high) / 2;
                if (m.horizontalAdvance(head.left(mid)) <= widthPx)
                    low = mid;
                else
                    high = mid;
            }
            qsizetype n = low;
            // Addresses and compound words break after their punctuation when the line keeps some length.
            for (qsizetype at = n; at > n / 2; --at) {
                if (QStringView(u"@./-_").contains(head.at(at - 1))) {
                    n = at;
                    break;
                }
            }
            out << head.left(n);
            from += n;
        }
        line = word.mid(from);
    }
    out << line;
}

QString TextMetrics::elide(const ReportFont& font, const QString& whole, double widthMm, bool always)
{
    Entry& e = entry(font);
    const QFontMetricsF& m = *e.metrics;
    const double widthPx = widthMm / kPxToMm;
    if (!always && measuredFits(e, whole, widthPx))
        return whole;
    const QString ellipsis(QChar(0x2026));
    if (m.horizontalAdvance(ellipsis) > widthPx)
        return {};
    // What is kept lies within a head already wider than the box.
    const QString line = whole.size() > kHead ? whole.left(overflowingHead(e, whole, widthPx)) : whole;
    // Cuts fall between graphemes; the longest head that fits with the ellipsis wins.
    QList<int> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        cuts << at;
    const auto head = [&](int n) {
        QString kept = n == 0 ? QString() : line.left(cuts[n - 1]);
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        return kept + ellipsis;
    };
    int low = 0; // head(low) fits
    int high = int(cuts.size());
    if (always && m.horizontalAdvance(head(high)) <= widthPx)
        return head(high);
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (m.horizontalAdvance(head(mid)) <= widthPx)
            low = mid;
        else
            high = mid;
    }
    return head(low);
}

} // namespace cave::report

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace cave::report {

std::unique_ptr<QTextDocument> makeRichTextDocument(const QString& html, const ReportFont& font, double widthMm)
{
    // A 72 dpi device: one pixel of the layout is one point.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = int(72.0 / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&device);
    doc->setDefaultFont(toQFont(font));
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(widthMm * 72.0 / 25.4);
    return doc;
}

} // namespace cave::report
