/*
 * Parses a filter-row entry into an operator and an operand, reading the operand in advance as a
 * number and as a date. It then tests cells made by filterCell, or turns the filter into an SQL
 * condition. parse runs once per typed text, while matches runs for each cell and compares numbers
 * first, then days, then folded text; sqlCondition chooses its literal in that same order.
 */
#include "ColumnFilter.h"

#include "ParseNumber.h"
#include "ProgramLanguage.h"
#include "TextFold.h"

#include "TypedDate.h"
#include "ValueCompare.h"
#include "ValueFormat.h"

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

// Contains has no symbol of its own and becomes the CONTAINING keyword.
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

bool isNumberKind(ColumnKind kind)
{
    return kind == ColumnKind::Number || kind == ColumnKind::Currency;
}

// Only operator< is needed, and two equal values give 0.
template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The folded shown text is filled in even for a null value; a null cell keeps every other field at
// its default.
FilterCell filterCell(const GridColumn& column, const QVariant& value)
{
    FilterCell cell;
    cell.null = value.isNull();
    const QString shown = cellText(column, value);
    cell.shown = foldedText(shown);
    if (cell.null)
        return cell;
    // value is set only when the stored text differs from what is shown, so valueText falls back
    // to shown otherwise.
    if (const QString stored = value.toString(); stored != shown)
        cell.value = foldedText(stored);
    // A numeric stored value is used as it is; any other value uses the number that the column
    // reads from the cell.
    if (isNumericValue(value))
        cell.number = value.toDouble();
    else if (const std::optional<CellNumber> n = numberOfCell(column, value))
        cell.number = n->value;
    // Only date and date-time values get a day; a date held as text gets none.
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        cell.day = value.toDate().toJulianDay();
    return cell;
}

QString sqlQuoted(const QString& text)
{
    QString t = text;
    // Example: O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

ColumnFilter ColumnFilter::parse(const QString& text, ColumnKind kind)
{
    ColumnFilter f;
    f.m_text = text;
    f.m_operand = text.trimmed();
    // Example: ">= 2020" gives GreaterEqual with operand "2020"; a text with no leading operator
    // stays Contains with the whole trimmed text as operand.
    for (const auto& [symbol, op] : kOperators) {
        const QLatin1String s(symbol);
        if (f.m_operand.startsWith(s)) {
            f.m_op = op;
            f.m_operand = f.m_operand.mid(s.size()).trimmed();
            break;
        }
    }
    f.m_folded = foldedText(f.m_operand);
    // Contains filters skip reading numbers and dates, so they compare text only.
    if (f.m_op == Op::Contains)
        return f;
    const QLocale::Language language = programLanguage();
    const TypedNumber number = readTypedNumber(f.m_operand, language);
    if (number.state == TypedNumber::State::Number) {
        f.m_number = number.value;
        // In a text column a number operand does not require a number in the cell; a cell without
        // one is compared as text.
        f.m_numbersOnly = isNumberKind(kind);
    } else if (number.state == TypedNumber::State::TwoReadings && isNumberKind(kind))
        f.m_twoReadings = {readingText(number.value, language), readingText(number.otherReading, language)};
    // The date is read even when a number was found; compareWith tries the number first.
    f.m_date = readTypedDate(f.m_operand);
    return f;
}

// Numbers are used when both sides have one, then Julian days, then an ordinal compare of the
// folded texts.
int ColumnFilter::compareWith(const FilterCell& cell) const
{
    if (m_number && cell.hasNumber())
        return threeWay(cell.number, *m_number);
    if (m_date && cell.day != FilterCell::kNoDay)
        return threeWay(cell.day, m_date->toJulianDay());
    return cell.valueText().compare(m_folded);
}

bool ColumnFilter::matches(const FilterCell& cell) const
{
    if (m_op == Op::Contains) {
        // An empty operand matches every row, including null ones.
        return m_folded.isEmpty() || cell.shown.contains(m_folded) ||
               (!cell.null && !cell.value.isNull() && cell.value.contains(m_folded));
    }
    // As in SQL, a comparison with NULL holds for no row; nor does one whose
    // number the user must say again.
    if (cell.null || !m_twoReadings.isEmpty() || (m_numbersOnly && !cell.hasNumber()))
        return false;
    const int c = compareWith(cell);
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
    // "(1 = 0)" lets no row through, which agrees with matches.
    if (!m_twoReadings.isEmpty())
        return QStringLiteral("(1 = 0)");
    QString literal;
    // Numbers go out unquoted with 15 significant digits and dates as quoted MM/dd/yyyy; Contains
    // always quotes the operand. Example: "> 5" on PRICE gives "(PRICE > 5)".
    if (m_op != Op::Contains && m_number)
        literal = QString::number(*m_number, 'g', 15);
    else if (m_op != Op::Contains && m_date)
        literal = sqlQuoted(m_date->toString(QStringLiteral("MM/dd/yyyy")));
    else
        literal = sqlQuoted(m_operand);
    return QStringLiteral("(%1 %2 %3)").arg(field, QLatin1String(sqlOperator(m_op)), literal);
}

} // namespace cave::ui
