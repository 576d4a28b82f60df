// The ways a user types a date into a date editor after clicking into it,
// tried on every date editor of the program: each gives the date the form
// then stores or uses. The keys follow the editor's own pattern, so that one
// table serves day-first, month-first and year-first dates.
#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace cave::test {

enum class DateKeys {
    SectionDigits, // the clicked section's two digits
    WholeDigits,   // every section's digits, in the pattern's order
    Slashes,       // every section's number, unpadded, each followed by "/" but the last
    AsShown,       // the date as the editor shows it, separators and all
};

struct DateTypingCase {
    const char* name;
    QDateTimeEdit::Section clicked; // NoSection: the first section
    DateKeys keys;
};

inline const DateTypingCase kDateTypings[] = {
    {"click in the day, two digits", QDateTimeEdit::DaySection, DateKeys::SectionDigits},
    {"click in the month, two digits", QDateTimeEdit::MonthSection, DateKeys::SectionDigits},
    {"whole date typed as digits", QDateTimeEdit::NoSection, DateKeys::WholeDigits},
    {"whole date typed with slashes", QDateTimeEdit::NoSection, DateKeys::Slashes},
    {"whole date typed as shown", QDateTimeEdit::NoSection, DateKeys::AsShown},
};

// The date an editor shows before the click, and the date the keys type.
inline QDate typingStart()
{
    return QDate(2024, 12, 13);
}
inline QDate typedDate()
{
    return QDate(2024, 3, 8);
}

// What the editor holds after the case.
inline QDate expectedDate(const DateTypingCase& c)
{
    const QDate start = typingStart();
    const QDate typed = typedDate();
    if (c.keys != DateKeys::SectionDigits)
        return typed;
    if (c.clicked == QDateTimeEdit::DaySection)
        return QDate(start.year(), start.month(), typed.day());
    return QDate(start.year(), typed.month(), start.day());
}

// The sections of a numeric pattern in the order it writes them.
inline std::vector<QDateTimeEdit::Section> patternSections(const QString& pattern)
{
    std::vector<QDateTimeEdit::Section> out;
    for (const QChar c : pattern) {
        const QDateTimeEdit::Section s = c == QLatin1Char('d')   ? QDateTimeEdit::DaySection
                                         : c == QLatin1Char('M') ? QDateTimeEdit::MonthSection
                                         : c == QLatin1Char('y') ? QDateTimeEdit::YearSection
                                                                 : QDateTimeEdit::NoSection;
        if (s != QDateTimeEdit::NoSection && (out.empty() || out.back() != s))
            out.push_back(s);
    }
    return out;
}

inline int sectionNumber(const QDate& date, QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::DaySection     ? date.day()
           : section == QDateTimeEdit::MonthSection ? date.month()
                                                    : date.year();
}

inline QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The keys the case types into an editor of `pattern`.
inline QString keysFor(const DateTypingCase& c, const QString& pattern)
{
    const QDate typed = typedDate();
    if (c.keys == DateKeys::SectionDigits)
        return twoDigits(sectionNumber(typed, c.clicked));
    if (c.keys == DateKeys::AsShown)
        return typed.toString(pattern);
    QStringList parts;
    for (const QDateTimeEdit::Section s : patternSections(pattern)) {
        const int n = sectionNumber(typed, s);
        parts << (c.keys == DateKeys::Slashes || s == QDateTimeEdit::YearSection ? QString::number(n) : twoDigits(n));
    }
    return parts.join(c.keys == DateKeys::Slashes ? QStringLiteral("/") : QString());
}

// A mouse click into `section` of the editor's text (NoSection: the first).
// The program's patterns are numeric, each section as wide as its letters.
inline void clickSection(QDateTimeEdit* edit, QDateTimeEdit::Section section)
{
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const QString pattern = edit->displayFormat();
    ASSERT_EQ(line->text().size(), pattern.size())
        << line->text().toStdString() << " shown as " << pattern.toStdString();
    if (section == QDateTimeEdit::NoSection)
        section = patternSections(pattern).front();
    const QChar letter = section == QDateTimeEdit::DaySection     ? QLatin1Char('d')
                         : section == QDateTimeEdit::MonthSection ? QLatin1Char('M')
                                                                  : QLatin1Char('y');
    const int inside = int(pattern.indexOf(letter)) + 1;
    const int y = line->height() / 2;
    for (int x = 0; x < line->width(); ++x) {
        if (line->cursorPositionAt(QPoint(x, y)) == inside) {
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x + 1, y));
            return;
        }
    }
    FAIL() << "no point of the editor puts the caret at " << inside;
}

// The case played on a shown editor: the start date, a click, the keys.
inline void typeDate(QDateTimeEdit* edit, const DateTypingCase& c)
{
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible() && edit->isEnabled());
    edit->setDate(typingStart());
    clickSection(edit, c.clicked);
    QTest::keyClicks(edit, keysFor(c, edit->displayFormat()));
}

} // namespace cave::test
