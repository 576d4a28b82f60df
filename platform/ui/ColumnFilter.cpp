#include "ColumnFilter.h"

#include "ParseNumber.h"
#include "TextFold.h"

#include "ValueCompare.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <array>
#include <utility>

namespace cave::ui {

namespace {

// Longest operators first, so "<=" is not read as "<".
constexpr std::array<std::pair<const char*, ColumnFilter::Op>, 6> kOperators = {{
    {"<=", ColumnFilter::Op::LessEqual},
    {">=", ColumnFilter::Op::GreaterEqual},
    {"<>", ColumnFilter::Op::NotEqual},
    {"=", ColumnFilter::Op::Equal},
    {"<", ColumnFilter::Op::Less},
    {">", ColumnFilter::Op::Greater},
}};

const char* sqlOperator(ColumnFilter::Op op)
{
    switch (op) {
    case ColumnFilter::Op::Equal:
        return "=";
    case ColumnFilter::Op::NotEqual:
        return "<>";
    case ColumnFilter::Op::Less:
        return "<";
    case ColumnFilter::Op::LessEqual:
        return "<=";
    case ColumnFilter::Op::Greater:
        return ">";
    case ColumnFilter::Op::GreaterEqual:
        return ">=";
    case ColumnFilter::Op::Contains:
        break;
    }
    return "CONTAINING";
}

bool parseNumber(const QString& text, double* out)
{
    const std::optional<double> d = cave::parseNumber(text);
    *out = d.value_or(0);
    return d.has_value();
}

QDate parseDate(const QString& text)
{
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = QLocale().toDate(text, QLocale::ShortFormat);
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return d;
}

bool isDate(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

} // namespace

QString sqlQuoted(const QString& text)
{
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

ColumnFilter ColumnFilter::parse(const QString& text)
{
    ColumnFilter f;
    f.m_text = text;
    const QString t = text.trimmed();
    for (const auto& [symbol, op] : kOperators) {
        const QLatin1String s(symbol);
        if (t.startsWith(s)) {
            f.m_op = op;
            f.m_operand = t.mid(s.size()).trimmed();
            f.m_folded = foldedText(f.m_operand);
            return f;
        }
    }
    f.m_operand = t;
    f.m_folded = foldedText(t);
    return f;
}

int ColumnFilter::compareWith(const QVariant& value) const
{
    double number = 0;
    if (isNumericValue(value) && parseNumber(m_operand, &number))
        return compareValues(value.toDouble(), number);
    if (isDate(value)) {
        const QDate d = parseDate(m_operand);
        if (d.isValid())
            return compareValues(value.toDate(), d);
    }
    return foldedText(value.toString()).compare(m_folded);
}

bool ColumnFilter::matches(const QVariant& value, const QString& shown) const
{
    if (m_op == Op::Contains) {
        return m_folded.isEmpty() || foldedText(shown).contains(m_folded) ||
               (!value.isNull() && foldedText(value.toString()).contains(m_folded));
    }
    if (value.isNull())
        return false; // as in SQL: a comparison with NULL holds for no row
    const int c = compareWith(value);
    switch (m_op) {
    case Op::Equal:
        return c == 0;
    case Op::NotEqual:
        return c != 0;
    case Op::Less:
        return c < 0;
    case Op::LessEqual:
        return c <= 0;
    case Op::Greater:
        return c > 0;
    case Op::GreaterEqual:
        return c >= 0;
    case Op::Contains:
        break;
    }
    return true;
}

QString ColumnFilter::sqlCondition(const QString& field) const
{
    if (isEmpty() || field.isEmpty())
        return QString();
    QString literal;
    double number = 0;
    const QDate date = parseDate(m_operand);
    if (m_op != Op::Contains && parseNumber(m_operand, &number))
        literal = QString::number(number, 'g', 15);
    else if (m_op != Op::Contains && date.isValid())
        literal = sqlQuoted(date.toString(QStringLiteral("MM/dd/yyyy")));
    else
        literal = sqlQuoted(m_operand);
    return QStringLiteral("(%1 %2 %3)").arg(field, QLatin1String(sqlOperator(m_op)), literal);
}

} // namespace cave::ui
