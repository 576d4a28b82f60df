#include "OptionalDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace cave::ui {

namespace {

// The lowest date stands for "no date" and shows as blank.
const QDate kEmptyDate(1900, 1, 1);

QString fourDigitYearFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDate(kEmptyDate);
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(fourDigitYearFormat());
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
    setDate(date && date->isValid() ? *date : kEmptyDate);
}

void OptionalDateEdit::clear()
{
    setDate(kEmptyDate);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool allSelected = !lineEdit()->text().isEmpty() && lineEdit()->selectedText() == lineEdit()->text();
    if (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && allSelected)) {
        clear();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace cave::ui
