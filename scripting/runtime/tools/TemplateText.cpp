// A small JSON reader that keeps the byte positions of every value.
#include "TemplateText.h"

#include <QList>
#include <QPair>

#include <memory>

namespace {

// The parsed tree records each value's byte span [start, end), so a caller can later rewrite or
// extend the exact text.
struct Node {
    char type = 0; // '{' object, '[' list, '"' string, 'v' other value
    qsizetype start = 0;
    qsizetype end = 0; // one past the value
    QString text;      // a string's value
    QList<QPair<QString, std::shared_ptr<Node>>> members;
    QList<std::shared_ptr<Node>> items;
    // The byte position of the first key's opening quote, taken after any whitespace. It is -1 for
    // an empty object.
    qsizetype firstKey = -1; // an object's first member key

    // A linear search that returns the first member with that key when a key repeats.
    const Node* member(const char* key) const
    {
        for (const auto& [name, value] : members) {
            if (name == QLatin1String(key))
                return value.get();
        }
        return nullptr;
    }
};

// The reader keeps a reference to the text, so the text must outlive it. Each parse error is
// thrown as a QString naming the byte.
class Reader {
  public:
    explicit Reader(const QByteArray& text) : m_text(text) {}

    // The span starts after leading whitespace and ends one past the value's last byte. For
    // example, "ab" at byte 5 gives start 5 and end 9.
    std::shared_ptr<Node> value()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            throw QStringLiteral("unexpected end");
        auto node = std::make_shared<Node>();
        node->start = m_pos;
        const char c = m_text[m_pos];
        if (c == '{')
            object(*node);
        else if (c == '[')
            list(*node);
        else if (c == '"')
            node->text = string(*node);
        else
            literal(*node);
        node->end = m_pos;
        return node;
    }

  private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && QByteArrayView(" \t\r\n").contains(m_text[m_pos]))
            ++m_pos;
    }
    void expect(char c)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            throw QStringLiteral("'%1' expected at byte %2").arg(QLatin1Char(c)).arg(m_pos);
        ++m_pos;
    }
    // Skips whitespace and peeks at the next byte without consuming it.
    bool next(char c)
    {
        skipSpace();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }
    void object(Node& node)
    {
        node.type = '{';
        expect('{');
        if (next('}')) {
            ++m_pos;
            return;
        }
        do {
            skipSpace();
            if (node.firstKey < 0)
                node.firstKey = m_pos;
            Node key;
            const QString name = string(key);
            expect(':');
            node.members.append({name, value()});
        } while (next(',') && ++m_pos);
        expect('}');
    }
    void list(Node& node)
    {
        node.type = '[';
        expect('[');
        if (next(']')) {
            ++m_pos;
            return;
        }
        do
            node.items.append(value());
        while (next(',') && ++m_pos);
        expect(']');
    }
    QString string(Node& node)
    {
        node.type = '"';
        expect('"');
        QByteArray out;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size())
                ++m_pos; // the escaped character stands for itself here (names, kinds)
            out += m_text[m_pos++];
        }
        expect('"');
        return QString::fromUtf8(out);
    }
    // Any run of bytes up to a delimiter is accepted without checking it, so numbers, true, false
    // and null all pass.
    void literal(Node& node)
    {
        node.type = 'v';
        while (m_pos < m_text.size() && !QByteArrayView(",}] \t\r\n").contains(m_text[m_pos]))
            ++m_pos;
        if (m_pos == node.start)
            throw QStringLiteral("a value expected at byte %1").arg(m_pos);
    }

    const QByteArray& m_text;
    qsizetype m_pos = 0;
};

// A depth-first search in document order through object members and list items, returning the
// first subReport object with the name.
const Node* findSubReport(const Node& node, const QString& name)
{
    if (node.type == '{') {
        const Node* kind = node.member("kind");
        const Node* n = node.member("name");
        if (kind && n && kind->text == QLatin1String("subReport") && n->text == name)
            return &node;
        for (const auto& m : node.members) {
            if (const Node* found = findSubReport(*m.second, name))
                return found;
        }
    }
    for (const auto& item : node.items) {
        if (const Node* found = findSubReport(*item, name))
            return found;
    }
    return nullptr;
}

// The indentation of an object's members, or none when they share a line with the brace.
bool memberIndent(const QByteArray& text, const Node& object, QByteArray& indent)
{
    const qsizetype lineStart = text.lastIndexOf('\n', object.firstKey) + 1;
    indent = text.mid(lineStart, object.firstKey - lineStart);
    return lineStart > object.start && indent.trimmed().isEmpty();
}

} // namespace

bool findStreamPlace(const QByteArray& text, const QString& subReport, const QByteArray& stream, StreamPlace& place,
                     QString* error)
{
    std::shared_ptr<Node> root;
    try {
        Reader reader(text);
        root = reader.value();
    } catch (const QString& why) {
        *error = QStringLiteral("not a template: ") + why;
        return false;
    }
    // Only a top-level object can be a template. Whitespace after it is not checked.
    const Node* owner = root->type == '{' ? root.get() : nullptr;
    if (owner && !subReport.isEmpty())
        owner = findSubReport(*root, subReport);
    // A report with no members is refused, because the insertion point is taken from its last
    // member.
    if (!owner || owner->members.isEmpty()) {
        *error = subReport.isEmpty() ? QStringLiteral("not a template") : QStringLiteral("no sub-report ") + subReport;
        return false;
    }
    if (const Node* code = owner->member("code")) {
        const Node* value = code->type == '{' ? code->member("ProgramStream") : nullptr;
        if (!value || value->type != '"') {
            *error = QStringLiteral("a \"code\" object without a \"ProgramStream\" text");
            return false;
        }
        // The span excludes the quotes: a value at bytes 10..16 ("abcd") gives start 11 and length
        // 4.
        place.start = value->start + 1;
        place.length = value->end - value->start - 2;
        return true;
    }
    // The new member goes right after the last member's value, before any whitespace and the
    // closing brace, so it begins with a comma.
    place.insertAt = owner->members.last().second->end;
    QByteArray indent;
    if (memberIndent(text, *owner, indent))
        place.member =
            ",\n" + indent + "\"code\": {\n" + indent + "  \"ProgramStream\": \"" + stream + "\"\n" + indent + "}";
    else
        place.member = ", \"code\": {\"ProgramStream\": \"" + stream + "\"}";
    return true;
}
