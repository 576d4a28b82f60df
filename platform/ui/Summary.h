// Footer and group summaries: what is summed, counted or averaged, and the
// format of the result.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace cave::ui {

// Stored in grid layouts: keep the numbers.
enum class SummaryKind { Sum = 0, Average = 1, Count = 2, Min = 3, Max = 4 };

struct SummaryItem {
    QString field; // the field summarised
    SummaryKind kind = SummaryKind::Sum;
    QString format; // number format of the result; empty: the column's
    QString column; // id of the column that shows it; empty: the field's column

    QString displayColumn() const { return column.isEmpty() ? field : column; }
};

// Collects the values of one summary.
class SummaryAccumulator {
  public:
    void add(const QVariant& value);
    // Null for a sum, average, minimum or maximum over no value.
    QVariant result(SummaryKind kind) const;

  private:
    double m_sum = 0;
    int m_count = 0;
    int m_numbers = 0;
    QVariant m_min;
    QVariant m_max;
};

QString summaryKindName(SummaryKind kind);
bool summaryKindFromName(const QString& name, SummaryKind* kind);

} // namespace cave::ui
