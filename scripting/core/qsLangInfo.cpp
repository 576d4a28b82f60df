// The language catalogue.
#include "qsLangInfo.h"

#include "qsEnumTypes.h"
#include "qsFunctionRegistry.h"
#include "qsMessages.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace cave::qs {

namespace {

// Spelling of every reserved word, in token-kind order from ttUpArrow.
constexpr const char* kReservedWords[] = {
    "^",    "*",     "(",   ")",  "-",         "+",      "=",    "[",   "]",        ":",   ";",     "<",
    ">",    ",",     ".",   "/",  ":=",        "<=",     ">=",   "<>",  "..",       "and", "as",    "begin",
    "case", "const", "div", "do", "downto",    "else",   "end",  "for", "function", "if",  "in",    "is",
    "mod",  "not",   "of",  "or", "procedure", "repeat", "then", "to",  "until",    "var", "while",
};
// Entry i spells token ttUpArrow + i, so adding a token kind without a spelling, or a spelling
// without a token kind, fails to compile.
static_assert(std::size(kReservedWords) == qsTokenTypeCount - ttUpArrow);

QString msg(int number)
{
    // Returns an empty string for a number that is not in the message table.
    return qlLoadStr(number);
}

QString lit(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

void TqsLangInfoList::AddLangInfo(TqsLangKind kind, const QString& category, const QString& name,
                                  const QString& description, const QString& usage)
{
    TqsLangInfo info;
    info.kind = kind;
    info.category = category;
    info.name = name;
    info.description = description;
    info.usage = usage;
    // Appends without checking for duplicates, so a name can appear more than once. The kind
    // argument is stored per entry, apart from the list's own kind.
    m_entries.push_back(info);
}

int TqsLangInfoList::indexOf(const QString& name) const
{
    // Linear scan in insertion order where the first case-insensitive match wins. In the operator
    // list, "+" appears three times (Math, String, Unary) and "-" twice, so lookup by name only
    // ever finds the Math rows.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    // Returns -1 when no entry matches; GetLangInfo then rejects that index.
    return -1;
}

bool TqsLangInfoList::GetLangInfo(int index, TqsLangInfo& info) const
{
    // An out-of-range index, including -1 from indexOf, leaves info untouched and returns false.
    if (index < 0 || index >= count())
        return false;
    info = m_entries[size_t(index)];
    return true;
}

bool TqsLangInfoList::GetLangInfoForName(const QString& name, TqsLangInfo& info) const
{
    return GetLangInfo(indexOf(name), info);
}

void TqsLangInfoList::RemoveLangInfo(const QString& name)
{
    const int index = indexOf(name);
    // Removes only the first match; later entries with the same name stay.
    if (index >= 0)
        m_entries.erase(m_entries.begin() + index);
}

TqsOperatorInfoList::TqsOperatorInfoList() : TqsLangInfoList(qslkOperator)
{
    struct Row {
        int category;
        const char* name;
        int description; // 0: "multiplication"
        const char* usage;
    };
    // Category and description are message numbers resolved through msg. When usage is nullptr,
    // the operator's own spelling is used as its usage.
    static constexpr Row rows[] = {
        {911, ":=", 983, nullptr},
        {912, "not", 954, nullptr},
        {912, "and", 947, nullptr},
        {912, "or", 948, nullptr},
        {912, "xor", 949, nullptr},
        {915, "as", 979, "Object as ClassRef"},
        {915, "is", 977, "Object is ClassRef"},
        {950, "+", 910, nullptr},
        {950, "-", 976, nullptr},
        {950, "*", 0, nullptr},
        {950, "/", 931, nullptr},
        {950, "div", 943, nullptr},
        {950, "mod", 967, nullptr},
        {966, "=", 932, nullptr},
        {966, "<>", 958, nullptr},
        {966, "<", 946, nullptr},
        {966, ">", 942, nullptr},
        {966, "<=", 945, nullptr},
        {966, ">=", 941, nullptr},
        {975, "+", 922, nullptr},
        {980, "+", 973, nullptr},
        {980, "-", 974, nullptr},
    };
    for (const Row& row : rows) {
        // A description number of 0 has no message, so the literal text is used instead. Example:
        // the "*" row gives category "Math" (950) and description "multiplication".
        const QString description = row.description ? msg(row.description) : lit("multiplication");
        const QString name = lit(row.name);
        // Example: {966, "<=", 945, nullptr} gives category "Relational", description "less than
        // or equal" and usage "<=".
        AddLangInfo(qslkOperator, msg(row.category), name, description, row.usage ? lit(row.usage) : name);
    }
}

TqsDataTypeInfoList::TqsDataTypeInfoList() : TqsLangInfoList(qslkDataType)
{
    struct Row {
        const char* category;
        const char* name;
        const char* description;
    };
    static constexpr Row rows[] = {
        {"Boolean", "Boolean", "True, False"},
        {"Numeric", "Integer", ""},
        {"Numeric", "Single", ""},
        {"Numeric", "Double", ""},
        {"Numeric", "Extended", ""},
        {"Numeric", "Currency", ""},
        {"Character", "String", ""},
        {"Character", "Char", ""},
        {"DateTime", "DateTime", ""},
        {"DateTime", "Date", ""},
        {"DateTime", "Time", ""},
        {"Other", "Variant", ""},
        {"Other", "Color", ""},
    };
    // Category, name and usage come from literals, not from the message table, and usage repeats
    // the name. Only Boolean has a non-empty description.
    for (const Row& row : rows)
        AddLangInfo(qslkDataType, lit(row.category), lit(row.name), lit(row.description), lit(row.name));
}

TqsStatementInfoList::TqsStatementInfoList() : TqsLangInfoList(qslkStatement)
{
    struct Row {
        const char* name;
        const char* description;
        const char* usage;
        const char* className;
    };
    // The className column feeds qsGetLangInfoHelpContext. The begin..end row leaves it empty, and
    // that function maps an empty statement class to TqsBeginEndBlock.
    static constexpr Row rows[] = {
        {"if..then", "if <expression> then <statement>;", "if expression then\r\n  statement;", "TqsIfStatement"},
        {"if..then..else", "if <expression> then <statement> else <statement>;",
         "if expression then\r\n  statement\r\nelse\r\n  statement;", "TqsIfStatement"},
        {"case..end", "case <expression> of <const>: <statement> end;",
         "case expression of\r\n  const: statement \r\n  const: statement \r\nend;", "TqsCaseStatement"},
        {"for loop", "for <variable> := <value> to <value> do <statement> ;",
         "for variable := minvalue to maxvalue do\r\n  begin\r\n    statement;\r\n    statement;\r\n  end;",
         "TqsForLoop"},
        {"while loop", "while <expression> do <statement> ;",
         "while expression do\r\n  begin\r\n    statement;\r\n    statement;\r\n  end;", "TqsWhileLoop"},
        {"repeat loop", "repeat <statement> until <expression> ;",
         "repeat\r\n  statement;\r\n  statement;\r\nuntil expression;", "TqsRepeatLoop"},
        {"begin..end", "begin <statement>; <statement>; end;", "begin\r\n  statement;\r\n  statement;\r\nend;", ""},
    };
    for (const Row& row : rows) {
        // Statements get no category. className is set on the entry just appended, so AddLangInfo
        // must run first.
        AddLangInfo(qslkStatement, QString(), lit(row.name), lit(row.description), lit(row.usage));
        m_entries.back().className = QByteArray(row.className);
    }
}

TqsFunctionInfoList::TqsFunctionInfoList() : TqsLangInfoList(qslkFunction)
{
    // Adds one entry per name in the order names() returns; a name that find() cannot resolve is
    // skipped.
    for (const QByteArray& name : TqsFunctionRegistry::names()) {
        TqsFunctionInfo function;
        if (!TqsFunctionRegistry::find(name, function))
            continue;
        AddLangInfo(qslkFunction, function.category, QString::fromUtf8(function.name),
                    QString::fromUtf8(function.signature), QString::fromUtf8(qsFunctionEditorText(function)));
        m_entries.back().className = function.className();
    }
}

TqsEnumTypeInfoList::TqsEnumTypeInfoList() : TqsLangInfoList(qslkEnumeratedType)
{
    // Every value of every enumerated type becomes an entry whose category is the type name. The
    // same value name in two types gives two entries, and lookup by name finds the first.
    for (const QByteArray& type : TqsEnumTypes::typeNames()) {
        for (const QByteArray& value : TqsEnumTypes::valueNames(type)) {
            const QString name = QString::fromUtf8(value);
            AddLangInfo(qslkEnumeratedType, QString::fromUtf8(type), name, QString(), name);
        }
    }
}

TqsReservedWordInfoList::TqsReservedWordInfoList() : TqsLangInfoList(qslkReservedWord)
{
    // Keeps the order of kReservedWords, so entry i carries token type ttUpArrow + i, as the
    // static_assert requires.
    for (int i = 0; i < int(std::size(kReservedWords)); ++i) {
        const QString word = lit(kReservedWords[i]);
        AddLangInfo(qslkReservedWord, QString(), word, QString(), word);
        m_entries.back().tokenType = TqsTokenType(ttUpArrow + i);
    }
}

TqsReservedWordInfoList& TqsReservedWordInfoList::instance()
{
    // Built once on first use; C++ guarantees that a function-local static is initialized only
    // once, even across threads.
    static TqsReservedWordInfoList list;
    return list;
}

bool TqsReservedWordInfoList::IsReservedWord(const QByteArray& word, TqsTokenType& kind) const
{
    // Longest reserved word is "procedure".
    if (word.isEmpty() || word.size() > 9)
        return false;
    // Holds a lowercase copy of the word; the size check above keeps every index inside the
    // buffer. Only ASCII A–Z is folded, and every other byte is compared as given.
    char lower[10] = {};
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char c = word[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    // The table is constant: a sorted copy of it answers by binary search, without locking.
    struct Entry {
        std::string_view word;
        TqsTokenType kind;
        bool operator<(const Entry& other) const { return word < other.word; }
    };
    // Built once on the first call and sorted by byte order, the same order lower_bound uses
    // below. Example: "Begin" is lowered to "begin" and found with the token kind of "begin".
    static const std::vector<Entry> sorted = [] {
        std::vector<Entry> table;
        for (int i = 0; i < int(std::size(kReservedWords)); ++i)
            table.push_back({kReservedWords[i], TqsTokenType(ttUpArrow + i)});
        std::sort(table.begin(), table.end());
        return table;
    }();
    // The key's kind plays no part in the search, because operator< compares only the word.
    const Entry key{std::string_view(lower, size_t(word.size())), ttUnknown};
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
    // lower_bound returns the first entry not less than the key, so an exact match must still be
    // checked. Example: "beg" lands on "begin" and is rejected.
    if (it == sorted.end() || it->word != key.word)
        return false;
    kind = it->kind;
    return true;
}

bool TqsReservedWordInfoList::IsReservedWordTokenType(TqsTokenType kind, QByteArray& word) const
{
    // Takes the same mutex that Lock and UnLock use.
    QMutexLocker lock(&m_mutex);
    word.clear();
    // Valid kinds run from ttUpArrow to ttWhile, matching the first and last spellings in the
    // table. Example: ttUpArrow + 1 gives "*".
    if (kind < ttUpArrow || kind > ttWhile)
        return false;
    word = kReservedWords[kind - ttUpArrow];
    return true;
}

QString qsGetLangKindAsString(TqsLangKind kind)
{
    // Indexed by TqsLangKind. Example: qslkFunction maps to 986 "Function" and qslkReservedWord to
    // 936 "Reserved Word"; any kind past qslkReservedWord gives an empty string.
    static constexpr int numbers[] = {986, 987, 988, 989, 990, 936};
    return kind <= qslkReservedWord ? qlLoadStr(numbers[kind]) : QString();
}

std::unique_ptr<TqsLangInfoList> qsGetLangInfoList(TqsLangKind kind)
{
    // Each call builds a fresh list that the caller owns, so the function and enumerated-type
    // lists reflect their registries at the time of the call.
    switch (kind) {
    case qslkFunction:
        return std::make_unique<TqsFunctionInfoList>();
    case qslkStatement:
        return std::make_unique<TqsStatementInfoList>();
    case qslkDataType:
        return std::make_unique<TqsDataTypeInfoList>();
    case qslkOperator:
        return std::make_unique<TqsOperatorInfoList>();
    case qslkEnumeratedType:
        return std::make_unique<TqsEnumTypeInfoList>();
    case qslkReservedWord:
        return std::make_unique<TqsReservedWordInfoList>();
    }
    return nullptr;
}

bool qsGetLangInfo(TqsLangKind kind, const QString& name, TqsLangInfo& info)
{
    // Builds a whole list for a single lookup; false for an unknown kind or a name that is not
    // found.
    std::unique_ptr<TqsLangInfoList> list = qsGetLangInfoList(kind);
    return list && list->GetLangInfoForName(name, info);
}

QString qsGetLangInfoHelpContext(const TqsLangInfo& info)
{
    // A help key joins a class name or category with a suffix for its kind. Example: the "/"
    // operator, category "Math", gives "Math_QSP_Operator". Reserved words get an empty key.
    switch (info.kind) {
    case qslkFunction:
        return QString::fromUtf8(info.className) + QLatin1String("_QSP_Function");
    case qslkStatement:
        return (info.className.isEmpty() ? QStringLiteral("TqsBeginEndBlock") : QString::fromUtf8(info.className)) +
               QLatin1String("_QSP_Statement");
    case qslkDataType:
        return info.category + QLatin1String("_QSP_DataType");
    case qslkOperator:
        return info.category + QLatin1String("_QSP_Operator");
    case qslkEnumeratedType:
        return info.category + QLatin1String("_QSP_Type");
    case qslkReservedWord:
        break;
    }
    return QString();
}

} // namespace cave::qs
