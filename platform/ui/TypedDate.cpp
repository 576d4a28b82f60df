/*
 * Reads a typed date in one of three shapes: year first with separators, three digit groups with
 * separators, or eight digits with none. Year-first text is always taken as year, month, day. The
 * other two shapes map their parts to day, month and year in the order the locale's date pattern
 * gives. Each part's width is checked before QDate validates the whole date.
 */
#include "TypedDate.h"

#include "DisplayTexts.h"

#include <QRegularExpression>

namespace cave::ui {

namespace {

// The letters 'd', 'M' and 'y' in the order the pattern shows them.
QString sectionOrder(const QString& pattern)
{
    QString order;
    for (QChar c : pattern) {
        // Keeps only the first occurrence of each letter, so "dd/MM/yyyy" gives "dMy".
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    }
    // A pattern with day names but no day number still reads day, month, year.
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

std::optional<QDate> dateOf(int year, int month, int day)
{
    // QDate refuses impossible dates such as 31 April, which give no date rather than a
    // rolled-over one.
    const QDate d(year, month, day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

std::optional<QDate> readTypedDate(const QString& text, const QLocale& locale)
{
    // Tried first, so "2026-03-08" reads year first even where the locale puts the day first; the
    // year needs four digits.
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})\\D+(\\d{1,2})\\D+(\\d{1,2})$"));
    // Groups of up to four digits are accepted here; the width checks below refuse wrong sizes.
    static const QRegularExpression sections(QStringLiteral("^(\\d{1,4})\\D+(\\d{1,4})\\D+(\\d{1,4})$"));
    static const QRegularExpression whole(QStringLiteral("^\\d{8}$"));
    const QString t = text.trimmed();
    if (const QRegularExpressionMatch m = yearFirst.match(t); m.hasMatch())
        return dateOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QString order = sectionOrder(datePattern(locale));
    QStringList parts;
    if (const QRegularExpressionMatch m = sections.match(t); m.hasMatch()) {
        parts = {m.captured(1), m.captured(2), m.captured(3)};
    } else if (whole.match(t).hasMatch()) {
        // Typed without separators: two digits for the day and the month.
        for (qsizetype i = 0, at = 0; i < order.size(); ++i) {
            // With order "dMy", "08032026" splits into "08", "03" and "2026"; with "yMd" the four
            // year digits come first.
            const qsizetype size = order.at(i) == QLatin1Char('y') ? 4 : 2;
            parts << t.mid(at, size);
            at += size;
        }
    } else {
        // Text of any other shape is not a date.
        return std::nullopt;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString& part = parts.at(i);
        const QChar section = order.at(i);
        if (section == QLatin1Char('y')) {
            // Two-digit years are refused, so "8/3/26" gives no date.
            if (part.size() != 4)
                return std::nullopt;
            year = part.toInt();
        } else if (part.size() > 2) {
            return std::nullopt;
        } else {
            (section == QLatin1Char('d') ? day : month) = part.toInt();
        }
    }
    return dateOf(year, month, day);
}

} // namespace cave::ui
