/*
 * A date edit that uses its minimum date, 1900-01-01, to mean no date: at that minimum it shows a
 * single space, value() gives nothing, and setValue() and clear() write it for a missing or
 * invalid date. The display format is the locale's short date with every part typed as digits.
 */
#include "OptionalDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace cave::ui {

namespace {

// The lowest date stands for "no date" and shows as blank.
const QDate kEmptyDate(1900, 1, 1);

} // namespace

QString typedDateFormat(const QLocale& locale)
{
    // A day name drops together with what follows it up to the next d, M or y. For example "dd MMM
    // yy" keeps its "dd", turns "MMM" into "MM", then "yy" into "yyyy", giving "dd MM yyyy".
    static const QRegularExpression dayName(QStringLiteral("d{3,4}[^dMy]*"));
    static const QRegularExpression monthName(QStringLiteral("M{3,4}"));
    QString format = locale.dateFormat(QLocale::ShortFormat);
    format.remove(dayName);
    format.replace(monthName, QStringLiteral("MM"));
    // The check keeps an existing "yyyy" from being widened into "yyyyyyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format.trimmed();
}

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDate(kEmptyDate);
    // A space rather than an empty text, because Qt shows no special value text when that text is
    // empty.
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(typedDateFormat(QLocale()));
    clear();
}

std::optional<QDate> OptionalDateEdit::value() const
{
    if (date() == kEmptyDate)
        return std::nullopt;
    return date();
}

void OptionalDateEdit::setValue(const std::optional<QDate>& date)
{
    // An invalid date is stored as the blank minimum, just like a missing one.
    setDate(date && date->isValid() ? *date : kEmptyDate);
}

void OptionalDateEdit::clear()
{
    setDate(kEmptyDate);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool allSelected = !lineEdit()->text().isEmpty() && lineEdit()->selectedText() == lineEdit()->text();
    // Backspace over only part of the text falls through to QDateEdit's normal section editing.
    if (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && allSelected)) {
        clear();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace cave::ui
