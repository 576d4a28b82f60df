#include "FormParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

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
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), edit));
    edit->setMaximumWidth(120);
    return edit;
}

int positiveQuantity(const QString& text)
{
    bool isNumber = false;
    const int quantity = text.trimmed().toInt(&isNumber);
    return isNumber && quantity > 0 ? quantity : 0;
}

} // namespace cave::stock
