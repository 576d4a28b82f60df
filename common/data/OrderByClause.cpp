/*
 * Reads the ORDER BY list of an SQL statement and applies it again to a loaded table in the name
 * collation. scan walks the statement once, skipping quoted text and parenthesised parts, to find
 * the last top-level ORDER BY and the commas after it. orderByItems cuts the list at those commas
 * and itemOf parses each item. orderNamesAsStated maps the items to fields and sorts only when a
 * text column is among them.
 */
#include "OrderByClause.h"

#include "MemData.h"
#include "NameOrder.h"

#include <QRegularExpression>

namespace cave {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool wordAt(const QString& text, qsizetype at, QLatin1StringView word)
{
    // A word must have no word character just before or just after it, so "REORDER" and "ORDERS"
    // do not count.
    if (at > 0 && isWordCharacter(text[at - 1]))
        return false;
    const qsizetype end = at + word.size();
    return end <= text.size() && QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (end == text.size() || !isWordCharacter(text[end]));
}

// Where the last top-level "ORDER BY" ends, or -1; the comma positions of
// the top level after it.
struct TopLevel {
    qsizetype clause = -1;
    QList<qsizetype> commas;
};

TopLevel scan(const QString& sql)
{
    TopLevel found;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            // Inside quotes only the closing quote matters; a doubled quote closes and reopens, so
            // 'it''s' stays quoted.
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c == u',' && found.clause >= 0) {
            // Commas are recorded only at depth 0 and after an ORDER BY, so function arguments and
            // select-list commas are left out.
            found.commas << i;
        } else if (depth == 0 && wordAt(sql, i, QLatin1StringView("ORDER"))) {
            qsizetype by = i + 5;
            while (by < sql.size() && sql[by].isSpace())
                ++by;
            // At least one blank must separate ORDER from BY.
            if (by > i + 5 && wordAt(sql, by, QLatin1StringView("BY"))) {
                found.clause = by + 2;
                // A later top-level ORDER BY replaces an earlier one along with its commas.
                found.commas.clear();
            }
        }
    }
    return found;
}

std::optional<OrderItem> itemOf(const QString& text)
{
    // An item is an optional qualifier, then a quoted name, a plain identifier or a 1-based
    // position, then an optional direction. "t.NAME DESC" gives column NAME, descending, and "2"
    // gives position 2. Anything else, such as NULLS FIRST or an expression, does not match.
    static const QRegularExpression plain(
        QStringLiteral(R"re(^(?:[A-Za-z_][A-Za-z0-9_$]*\.)?(?:"([^"]+)"|([A-Za-z_][A-Za-z0-9_$]*)|([1-9][0-9]*)))re"
                       R"re((?:\s+(ASC|ASCENDING|DESC|DESCENDING))?$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = plain.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    OrderItem item;
    item.column = m.hasCaptured(1) ? m.captured(1) : m.captured(2);
    item.position = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
    item.descending = m.captured(4).startsWith(u'D', Qt::CaseInsensitive);
    return item;
}

} // namespace

std::optional<QList<OrderItem>> orderByItems(const QString& statement)
{
    const TopLevel top = scan(statement);
    // No ORDER BY gives an empty list, while one item that does not parse gives no list at all.
    if (top.clause < 0)
        return QList<OrderItem>();
    QList<OrderItem> items;
    qsizetype from = top.clause;
    for (qsizetype i = 0; i <= top.commas.size(); ++i) {
        const qsizetype to = i < top.commas.size() ? top.commas[i] : statement.size();
        const std::optional<OrderItem> item = itemOf(statement.mid(from, to - from));
        if (!item)
            return std::nullopt;
        items << *item;
        from = to + 1;
    }
    return items;
}

void orderNamesAsStated(memdata::MemData& table, const QString& statement)
{
    const std::optional<QList<OrderItem>> items = orderByItems(statement);
    if (!items || items->isEmpty())
        return;
    QList<memdata::SortKey> keys;
    bool names = false;
    for (const OrderItem& item : *items) {
        // Positions are 1-based; an unknown name or a position past the last field drops the whole
        // sort.
        const int field = item.position > 0 ? item.position - 1 : table.fieldIndex(item.column);
        if (field < 0 || field >= table.fieldCount())
            return;
        const memdata::FieldType type = table.field(field).type;
        names = names || type == memdata::FieldType::String || type == memdata::FieldType::Memo;
        keys << memdata::SortKey{table.field(field).name, item.descending};
    }
    // Lists ordered only by numbers or dates keep the order the database gave.
    if (names)
        table.sortBy(keys, nameCollator());
}

} // namespace cave
