// The ORDER BY of a statement, so that the rows it loaded can be put in
// the same order with their names in the program language's order: the
// engine orders CHARACTER SET NONE columns by their bytes ("Saint-Estèphe"
// before "Saint-Émilion", "Écueil" after "Zellenberg").
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace cave::memdata {
class MemData;
}

namespace cave {

struct OrderItem {
    QString column;   // a column's name, or empty for
    int position = 0; // a column's position in the select list, from 1
    bool descending = false;
};

// The items of the statement's last ORDER BY outside parentheses and
// quotes: none when it has no ORDER BY, nothing when one of its items is
// not a plain column or position (an expression's order is the engine's).
std::optional<QList<OrderItem>> orderByItems(const QString& statement);

// Puts `table`, loaded by `statement`, in the statement's order with its
// texts in the name order. The engine's order stands when the statement
// orders by no text column or by something the table does not hold.
void orderNamesAsStated(memdata::MemData& table, const QString& statement);

} // namespace cave
