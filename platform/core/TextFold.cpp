#include "TextFold.h"

namespace cave {

QString foldedText(const QString& text)
{
    QString spelled;
    spelled.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Œ and Æ have no decomposition, so the mark removal below would keep them; they are
        // spelled out first.
        case 0x0152: // Œ
        case 0x0153: // œ
            spelled += QLatin1String("oe");
            break;
        case 0x00C6: // Æ
        case 0x00E6: // æ
            spelled += QLatin1String("ae");
            break;
        default:
            spelled += c;
        }
    }
    const QString decomposed = spelled.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // After form D, "é" is "e" plus a non-spacing accent, which is dropped here, so "Château"
        // folds to "chateau".
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded();
}

QString likeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // The escape character itself is escaped too: "a\b" becomes "a\\b".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace cave
