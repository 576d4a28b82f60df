/*
 * Helpers the stock forms share: a bold title label 1.4 times the normal font size, a
 * right-aligned quantity field at most 120 pixels wide, and the reading of that field, which gives
 * a whole number of bottles or tells the user why not.
 */
#include "FormParts.h"

#include "LangMessageBox.h"
#include "NumberRefusalBox.h"
#include "ParseNumber.h"

#include <QLabel>
#include <QLineEdit>

namespace cave::stock {

QLabel* formTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("txtTitre"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QLineEdit* quantityEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(120);
    return edit;
}

std::optional<int> typedQuantity(const QLineEdit* edit)
{
    const QString text = edit->text().trimmed();
    const NumberColumn column = NumberColumn::quantity();
    const NumberFit fit = fitNumber(text, column);
    // Only a fit that holds a value is a quantity; an accepted fit without a value goes on to
    // QtyRequired.
    if (fit.ok() && !fit.value.isNull())
        return int(fit.value.toLongLong());
    const TypedNumber typed = readTypedNumber(text);
    // A number below 1, such as 0 or -2, gets QtyRequired unless its refusal is NotWhole, which
    // keeps its own reason.
    const bool belowOne =
        typed.state == TypedNumber::State::Number && typed.value < 1 && fit.refusal != NumberRefusal::NotWhole;
    if (fit.ok() || belowOne)
        ShowLangMessage(0, QStringLiteral("QtyRequired"));
    else
        ShowNumberRefusal(text, fit.refusal, column);
    return std::nullopt;
}

} // namespace cave::stock
