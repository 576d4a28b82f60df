// The filter a user types into a column of the filter row: "bord" (contains),
// or a comparison "> 5", ">= 2020", "= Bordeaux", "<> 0". Texts compare
// without case, accents or ligatures on both sides ("cote" finds "Côte").
#pragma once

#include <QString>
#include <QVariant>

namespace cave::ui {

class ColumnFilter {
  public:
    enum class Op { Contains, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    ColumnFilter() = default;
    static ColumnFilter parse(const QString& text);

    bool isEmpty() const { return m_operand.isEmpty() && m_op == Op::Contains; }
    QString text() const { return m_text; }
    Op op() const { return m_op; }
    QString operand() const { return m_operand; }

    // value: the stored value; shown: the cell's text.
    bool matches(const QVariant& value, const QString& shown) const;

    // An SQL condition on the field, literals quoted ("" when empty).
    QString sqlCondition(const QString& field) const;

  private:
    int compareWith(const QVariant& value) const;

    QString m_text;
    Op m_op = Op::Contains;
    QString m_operand;
    QString m_folded; // the operand as texts are compared
};

// A text as an SQL string literal, quotes doubled.
QString sqlQuoted(const QString& text);

} // namespace cave::ui
