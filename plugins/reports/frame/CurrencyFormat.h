// Money display formats built from the system's currency settings, and the
// date text the report statements use.
#pragma once

#include <QDate>
#include <QString>

namespace cave::reports {

struct CurrencySettings {
    QString symbol;
    int decimals = 2;
    int positiveFormat = 0; // 0 "S1", 1 "1S", 2 "S 1", 3 "1 S"
    int negativeFormat = 1; // 0-15, the standard negative patterns
};

// The settings of the system's locale.
CurrencySettings systemCurrencySettings();

// `count` times `c`.
QString RepeatChar(QChar c, int count);
// The positive and negative sections, S the symbol part and N the number part
// (N alone, or "-" and N, when there is no symbol).
QString FormatPositiveCurrency(int format, const QString& symbol, const QString& number);
QString FormatNegativeCurrency(int format, const QString& symbol, const QString& number);
// "positive;negative" for money fields: number ",0." + decimals zeros, the
// symbol with every "," and "." quoted; without a symbol, the amount alone
// and "-" before a negative one.
QString BuildCurrencyDisplayFormat(const CurrencySettings& settings);
QString BuildCurrencyDisplayFormat();

// The date in the old date syntax, every "." turned into "/".
QString FormatSqlDateTime(const QString& format, const QDate& date);

} // namespace cave::reports
