/*
 * Builds list definitions field by field and finds a column by name. The list files call
 * defineList for the table names and then fill in the columns, required values and statement
 * columns themselves.
 */
#include "ListDefinition.h"

namespace cave::lists {

const ListColumn* ListDefinition::column(const QString& field) const
{
    for (const ListColumn& c : columns) {
        // Case-insensitive; returns a pointer into columns, valid only while that list is not
        // changed. A field outside the grid columns, such as the key, gives nullptr.
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

ListDefinition defineList(const char* formName, const char* table, const char* key, const char* counter,
                          const char* defaultColumn, const char* nameColumn)
{
    ListDefinition l;
    // The names arrive as Latin-1 literals.
    l.formName = QLatin1String(formName);
    l.table = QLatin1String(table);
    l.key = QLatin1String(key);
    l.counter = QLatin1String(counter);
    l.defaultColumn = QLatin1String(defaultColumn);
    l.nameColumn = QLatin1String(nameColumn);
    return l;
}

ListColumn listColumn(const QString& field, const QString& captionKey, ValueType type, ui::EditorKind editor,
                      ui::ColumnKind kind, int width)
{
    ListColumn c;
    c.field = field;
    c.captionKey = captionKey;
    c.type = type;
    c.editor = editor;
    c.kind = kind;
    c.width = width;
    return c;
}

ListColumn textColumn(const char* field, const char* captionKey, int width)
{
    return listColumn(QLatin1String(field), QLatin1String(captionKey), ValueType::Text, ui::EditorKind::Text,
                      ui::ColumnKind::Text, width);
}

ListColumn numberColumn(const char* field, const char* captionKey, ValueType type, int width)
{
    ListColumn c = listColumn(QLatin1String(field), QLatin1String(captionKey), type, ui::EditorKind::Number,
                              ui::ColumnKind::Number, width);
    // Only an Integer column is marked as holding integers; a Decimal column leaves numbers empty.
    if (type == ValueType::Integer)
        c.numbers = NumberColumn::integer(); // an INTEGER column
    return c;
}

RequiredValue requiredValue(const QString& field, Check check, const QString& messageKey, unsigned icon,
                            const QVariant& forbidden)
{
    RequiredValue r;
    r.field = field;
    r.check = check;
    r.messageKey = messageKey;
    r.icon = icon;
    // Only Check::NotForbidden reads this value; the other checks ignore it.
    r.forbidden = forbidden;
    return r;
}

} // namespace cave::lists
