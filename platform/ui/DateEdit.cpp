#include "DateEdit.h"

#include "DisplayTexts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>

namespace cave::ui {

namespace {

// The lowest date stands for "no date" and shows as blank.
const QDate kEmptyDate(1752, 9, 14);

bool isSeparator(const QString& text)
{
    return text.size() == 1 && text[0].isPrint() && !text[0].isLetterOrNumber();
}

bool isDigit(const QString& text)
{
    return text.size() == 1 && text[0].isDigit();
}

bool isPlainLeftButton(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && !(mouse->modifiers() & Qt::ShiftModifier);
}

} // namespace

QString typedDateFormat(const QLocale& locale)
{
    static const QRegularExpression dayName(QStringLiteral("d{3,4}[^dMy]*"));
    static const QRegularExpression monthName(QStringLiteral("M{3,4}"));
    static const QRegularExpression oneLetter(QStringLiteral("(?<![dM])([dM])(?![dM])"));
    QString format = datePattern(locale);
    format.remove(dayName);
    format.replace(monthName, QStringLiteral("MM"));
    format.replace(oneLetter, QStringLiteral("\\1\\1"));
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format.trimmed();
}

DateEdit::DateEdit(QWidget* parent, Empty empty) : QDateEdit(parent), m_emptyAllowed(empty == Empty::Allowed)
{
    setCalendarPopup(true);
    setDisplayFormat(typedDateFormat(QLocale()));
    if (m_emptyAllowed) {
        setMinimumDate(kEmptyDate);
        setSpecialValueText(QStringLiteral(" "));
        clear();
    }
    lineEdit()->installEventFilter(this);
}

std::optional<QDate> DateEdit::value() const
{
    if (m_emptyAllowed && date() == kEmptyDate)
        return std::nullopt;
    return date();
}

void DateEdit::setValue(const std::optional<QDate>& date)
{
    if (date && date->isValid())
        setDate(*date);
    else if (m_emptyAllowed)
        setDate(kEmptyDate);
}

void DateEdit::clear()
{
    if (m_emptyAllowed)
        setDate(kEmptyDate);
}

// The current section is selected whole: nothing was typed into it yet.
bool DateEdit::sectionUntouched() const
{
    const QString selected = lineEdit()->selectedText();
    return !selected.isEmpty() && selected == sectionText(currentSection());
}

// Moves on to the next section, unless the current one is still to be typed
// (a full section has already handed over).
void DateEdit::typeSeparator()
{
    if (isEmpty() || sectionUntouched())
        return;
    const int next = currentSectionIndex() + 1;
    if (next < sectionCount())
        setSelectedSection(sectionAt(next));
}

// A digit typed into an empty editor or over the whole date starts at the
// first section.
void DateEdit::prepareForDigit()
{
    if (isEmpty()) {
        setDate(QDate::currentDate());
        setSelectedSection(sectionAt(0));
    } else if (lineEdit()->selectedText() == lineEdit()->text()) {
        setSelectedSection(sectionAt(0));
    }
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly()) {
        const bool allSelected = !lineEdit()->text().isEmpty() && lineEdit()->selectedText() == lineEdit()->text();
        if (m_emptyAllowed && (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && allSelected))) {
            clear();
            event->accept();
            return;
        }
        if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier)) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        if (isSeparator(event->text())) {
            typeSeparator();
            event->accept();
            return;
        }
        if (isDigit(event->text()))
            prepareForDigit();
    }
    QDateEdit::keyPressEvent(event);
}

// A click selects the section under the pointer; a drag keeps what it selected.
bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && !isEmpty()) {
        if (event->type() == QEvent::MouseButtonPress && isPlainLeftButton(event))
            lineEdit()->deselect(); // a press on selected text would start a drag
        else if (event->type() == QEvent::MouseButtonRelease && isPlainLeftButton(event) &&
                 !lineEdit()->hasSelectedText())
            setSelectedSection(currentSection());
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace cave::ui
