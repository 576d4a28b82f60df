#include "NumberSpinBox.h"

#include "ParseNumber.h"
#include "ProgramLanguage.h"

#include <QRegularExpression>

namespace cave::ui {

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    // The value is taken when the typing ends, and only from a text that
    // reads one way within the range; else the box keeps its value.
    setKeyboardTracking(false);
}

QString NumberSpinBox::typedPart(const QString& input) const
{
    QString text = input;
    if (!prefix().isEmpty() && text.startsWith(prefix()))
        text.remove(0, prefix().size());
    if (!suffix().isEmpty() && text.endsWith(suffix()))
        text.chop(suffix().size());
    return text.trimmed();
}

QValidator::State NumberSpinBox::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    // What may still become a number while it is typed.
    static const QRegularExpression typing(QStringLiteral("^[-+\\x{2212}]?[0-9 \\x{a0}\\x{202f},.]*$"));
    const QString text = typedPart(input);
    if (!typing.match(text).hasMatch())
        return QValidator::Invalid;
    const TypedNumber typed = readTypedNumber(text);
    if (typed.state != TypedNumber::State::Number || typed.value < minimum() || typed.value > maximum())
        return QValidator::Intermediate;
    // No more decimals than the box shows, as in every spin box.
    if (QString::number(typed.value, 'f', decimals()).toDouble() != typed.value)
        return QValidator::Invalid;
    return QValidator::Acceptable;
}

double NumberSpinBox::valueFromText(const QString& text) const
{
    const TypedNumber typed = readTypedNumber(typedPart(text));
    return typed.state == TypedNumber::State::Number ? typed.value : value();
}

QString NumberSpinBox::textFromValue(double value) const
{
    // Without grouping, so that the text shown reads back as the same number.
    return locale().toString(value, 'f', decimals());
}

} // namespace cave::ui
