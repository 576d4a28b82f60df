// The filter a user types into a column of the filter row: "bord" (contains),
// or a comparison "> 5", ">= 2020", "= Bordeaux", "<> 0". Texts compare
// without case, accents or ligatures on both sides ("cote" finds "Côte").
// A comparison's operand is read as every typed number is (readTypedNumber,
// in the program language) and compared with the number a cell shows. In a
// number or money column a number compares with numbers only, and one that
// reads two ways ("28,125" in English) lets no row through and says so. A
// date is read as the date editors read one.
#pragma once

#include "GridColumn.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

namespace cave::ui {

// One cell as filters compare it. The grid makes these once per column and
// load (FilterCells), so that a key typed in the filter row folds no text.
struct FilterCell {
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

    bool null = true;
    QString shown; // the cell's text, folded
    QString value; // the stored value as text, folded; null when it is `shown`
    double number = std::numeric_limits<double>::quiet_NaN(); // the number the cell shows
    qint64 day = kNoDay;                                      // a date's Julian day

    const QString& valueText() const { return value.isNull() ? shown : value; }
    bool hasNumber() const { return !std::isnan(number); }
};

FilterCell filterCell(const GridColumn& column, const QVariant& value);

class ColumnFilter {
  public:
    enum class Op { Contains, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    ColumnFilter() = default;
    static ColumnFilter parse(const QString& text, ColumnKind kind = ColumnKind::Text);

    bool isEmpty() const { return m_operand.isEmpty() && m_op == Op::Contains; }
    QString text() const { return m_text; }
    Op op() const { return m_op; }
    QString operand() const { return m_operand; }
    // A number compared in a number or money column that reads two ways:
    // the operand's two readings as shown to the user; empty otherwise.
    QStringList twoReadings() const { return m_twoReadings; }

    bool matches(const FilterCell& cell) const;

    // An SQL condition on the field, literals quoted ("" when empty).
    QString sqlCondition(const QString& field) const;

  private:
    int compareWith(const FilterCell& cell) const;

    QString m_text;
    Op m_op = Op::Contains;
    QString m_operand;
    QString m_folded; // the operand as texts are compared
    std::optional<double> m_number;
    bool m_numbersOnly = false; // a number operand in a number or money column
    std::optional<QDate> m_date;
    QStringList m_twoReadings;
};

// A text as an SQL string literal, quotes doubled.
QString sqlQuoted(const QString& text);

} // namespace cave::ui
